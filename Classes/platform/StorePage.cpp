// The store page address, put together from the configured host and the
// player's language.
#include "platform/StorePage.h"

#ifndef POMEREL_STORE_HOST
#error "POMEREL_STORE_HOST is set by the build (Classes/CMakeLists.txt)"
#endif

namespace storepage {

const char* host() { return POMEREL_STORE_HOST; }

std::string address(Language language) {
    std::string page = "https://" POMEREL_STORE_HOST "/store/apps/details?id=com.kestwick.pomerel";
    if (language != Language::japanese) page += "&hl=" + GameLanguage::code(language);
    return page;
}

std::string address() { return address(GameLanguage::current()); }

}  // namespace storepage
