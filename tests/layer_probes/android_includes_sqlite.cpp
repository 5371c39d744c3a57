// Must not compile: the Android host reaches the saved state through the engine only.
#include <sqlite3.h>
