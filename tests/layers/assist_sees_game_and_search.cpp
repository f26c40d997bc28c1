// Our extra components see the game, the host interfaces and the pure level search.
#include "assist/hint.h"
#include "flow/levelManager.h"
#include "host/host.h"
#include "tools/level_solver.h"
