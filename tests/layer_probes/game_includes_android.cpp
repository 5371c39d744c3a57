// Must not compile with the game's include paths: the game knows no host backend.
#include "android/JniHost.h"
