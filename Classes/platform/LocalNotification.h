// Local notifications delivered by the host: a text shown `delay` seconds
// from now in a slot; scheduling a slot again after cancelling replaces it.
#pragma once

#include <string>

class LocalNotification {
public:
    LocalNotification() = delete;
    static void show(std::string text, int delay, int id);
    static void cancel(int id);
};
