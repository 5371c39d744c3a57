// Must not compile with the game's include paths: nor SDL's libraries.
#include <SDL_ttf.h>
