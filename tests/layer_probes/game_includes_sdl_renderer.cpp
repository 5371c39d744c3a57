// Must not compile with the game's include paths: the engine's SDL drawing is internal.
#include "engine/render/SdlRenderer.h"
