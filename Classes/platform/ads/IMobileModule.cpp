// i-mobile calls go to the host's i-mobile module.
#include "platform/ads/IMobileModule.h"

#include "platform/Host.h"

namespace {

// Sends the registration of a full-screen spot, and later the request to show it, to the host as
// text arguments.
constexpr const char* kBridge = "IMobileModule";

// Constructing a std::string from a null pointer is undefined, so null becomes an empty argument.
std::string text(const char* value) { return value ? value : ""; }

}  // namespace

void IMobileModule::registerSpotFullScreen(const char* publisherId, const char* mediaId, const char* spotId) {
    platform::Host::current().adNetwork(kBridge, "registerSpotFullScreen",
                                        {text(publisherId), text(mediaId), text(spotId)});
}

void IMobileModule::show(const char* spotId) {
    platform::Host::current().adNetwork(kBridge, "show", {text(spotId)});
}
