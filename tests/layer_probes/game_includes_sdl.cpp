// Must not compile with the game's include paths: the game knows no SDL.
#include <SDL.h>
