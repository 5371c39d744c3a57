// The address of the game's details page in the app store, opened by the
// menu's store row and by the review prompt. The host is a build setting
// (CMake: -DPOMEREL_STORE_HOST=...); the rest of the address is fixed, and a
// player who plays in English gets the store's English page ("&hl=en").
#pragma once

#include "app/GameLanguage.h"

#include <string>

namespace storepage {

// The store's host name this build was configured with.
const char* host();
// "https://" + host() + "/store/apps/details?id=com.kestwick.pomerel", with
// "&hl=" and the language's code for every language but Japanese, whose
// page is the store's own.
std::string address(Language language);
// The page in the running language.
std::string address();

}  // namespace storepage
