// Game code sees the host interfaces and the rest of the game.
#include "game_types.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
