// Must not compile with the game's include paths: the shells' drivers are internal.
#include "engine/platform/HeadlessDriver.h"
