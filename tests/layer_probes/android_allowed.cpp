// Compiles with the Android host's include paths: its own, game and engine
// headers, the window loop the game's main runs among them.
#include "android/JniHost.h"
#include "platform/GameLauncher.h"
#include "engine/core/Log.h"
#include "engine/platform/ExitCodes.h"
#include "engine/platform/WindowRun.h"
