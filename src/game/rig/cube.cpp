// The piece component has no behaviour of its own; moves read its pivots.
#include "rig/cube.h"

#include "host/fields.h"

namespace quarterturn {

const host::TypeInfo& cube::typeInfo() {
  static const host::TypeInfo info{
      "cube",
      {},
      {host::field("Left", &cube::Left), host::field("Right", &cube::Right),
       host::field("Up", &cube::Up), host::field("Down", &cube::Down)},
      host::factory<cube>()};
  return info;
}

}  // namespace quarterturn
