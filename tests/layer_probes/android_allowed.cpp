// Compiles with the Android host's include paths: its own, game and engine
// headers, the engine's shell headers among them (the game's main runs the
// window loop).
#include "android/JniHost.h"
#include "platform/GameLauncher.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowDriver.h"
