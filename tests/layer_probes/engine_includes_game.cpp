// Must not compile with the engine's include paths: the engine knows no game.
#include "shell/GameApp.h"
