// Game code that reaches for the engine: must not compile.
#include "engine/engine.h"
