// Must not compile with the game's include paths: the engine's SDL window is internal.
#include "engine/platform/SdlWindowSystem.h"
