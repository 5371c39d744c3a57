// The store page address, put together once from the configured host.
#include "platform/StorePage.h"

#ifndef POMEREL_STORE_HOST
#error "POMEREL_STORE_HOST is set by the build (Classes/CMakeLists.txt)"
#endif

namespace storepage {

const char* host() { return POMEREL_STORE_HOST; }

const char* address() { return "https://" POMEREL_STORE_HOST "/store/apps/details?id=com.kestwick.pomerel"; }

}  // namespace storepage
