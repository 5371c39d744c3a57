// Must not compile with the Android host's include paths: it knows no SDL.
#include <SDL.h>
