// Must not compile with the engine's include paths: the engine knows no game.
#include "app/GameApp.h"
