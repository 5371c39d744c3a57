// Must not compile with the game's include paths: the saved state is the engine's.
#include <sqlite3.h>
