// Local notifications are the host's to deliver.
#include "platform/LocalNotification.h"

#include "platform/Host.h"

void LocalNotification::show(std::string text, int delay, int id) {
    platform::Host::current().showLocalNotification(text, delay, id);
}

void LocalNotification::cancel(int id) { platform::Host::current().cancelLocalNotification(id); }
