// Must not compile with the game's include paths: the game knows no shell.
#include "desktop/CommandLine.h"
