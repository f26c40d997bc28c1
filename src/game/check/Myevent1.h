// The rotation-finished event of a level: a parameterless event the scene binds.
#pragma once

#include "host/event.h"

namespace quarterturn {

class Myevent1 : public host::Event {};

}  // namespace quarterturn
