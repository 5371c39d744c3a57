// Must not compile with the engine's include paths: the engine knows no shell.
#include "desktop/CommandLine.h"
