// Compiles with the game's include paths: engine and game headers.
#include "app/GameApp.h"
#include "engine/scene/Node.h"
