// Engine code sees itself and the host interfaces it implements.
#include "engine/engine.h"
#include "host/host.h"
