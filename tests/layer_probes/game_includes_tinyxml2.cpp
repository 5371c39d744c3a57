// Must not compile with the game's include paths: property lists are read by the engine.
#include <tinyxml2.h>
