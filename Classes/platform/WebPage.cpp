// The configured web page address.
#include "platform/WebPage.h"

namespace webpage {

const char* address() { return POMEREL_WEB_PAGE_URL; }

}  // namespace webpage
