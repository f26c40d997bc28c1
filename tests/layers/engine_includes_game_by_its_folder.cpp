// The same through the folder the game lives in: must not compile either.
#include "game/rig/SwipeDetector.h"
