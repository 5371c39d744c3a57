// Compiles with the Android host's include paths: its own, game and engine headers.
#include "android/JniHost.h"
#include "platform/GameLauncher.h"
#include "engine/core/Log.h"
