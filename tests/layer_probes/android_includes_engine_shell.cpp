// Must not compile with the Android host's include paths: the desktop's
// window driver and its hooks are internal to the engine and its shells.
#include "engine/platform/WindowDriver.h"
