// An extra component that reaches for the engine: must not compile.
#include "engine/node.h"
