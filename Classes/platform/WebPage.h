// The address of the in-game web page (the ad dialog's and the menu's web
// rows). A build setting: CMake -DPOMEREL_WEB_PAGE_URL=https://...
#pragma once

namespace webpage {

const char* address();

}  // namespace webpage
