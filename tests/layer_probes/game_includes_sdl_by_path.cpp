// Must not compile with the game's include paths: not by its folder either.
#include <SDL2/SDL.h>
