// Compiles with the game's include paths: engine and game headers.
#include "shell/GameApp.h"
#include "engine/scene/Node.h"
