// Must not compile with the engine's include paths: not even by its folder.
#include "Classes/shell/GameApp.h"
