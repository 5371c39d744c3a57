// Compiles with the engine's include paths: engine headers and SDL.
#include "engine/scene/Node.h"

#include <SDL.h>
