// Engine code that reaches for a game component: must not compile.
#include "rig/SwipeDetector.h"
