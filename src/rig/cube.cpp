// The piece component has no behaviour of its own; moves read its pivots.
#include "rig/cube.h"

namespace quarterturn {

const host::TypeInfo& cube::typeInfo() {
  static const host::TypeInfo info{"cube", {}};
  return info;
}

}  // namespace quarterturn
