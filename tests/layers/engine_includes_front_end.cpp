// Engine code that reaches for a front end, which sees the game: must not compile.
#include "content/game_scenes.h"
