// Compiles with the engine's include paths: engine headers, its internals
// and the libraries behind it, and SDL. (The game's probes of the same
// headers fail for the layer's sake alone.)
#include "engine/scene/Node.h"
#include "engine/render/SdlRenderer.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/SdlWindowSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <tinyxml2.h>
