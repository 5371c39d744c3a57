// The address of the game's details page in the app store, opened by the
// menu's store row and by the review prompt. The host is a build setting
// (CMake: -DPOMEREL_STORE_HOST=...); the rest of the address is fixed.
#pragma once

namespace storepage {

// The store's host name this build was configured with.
const char* host();
// "https://" + host() + "/store/apps/details?id=com.kestwick.pomerel".
const char* address();

}  // namespace storepage
