// A rotatable piece: the pivots its moves turn about.
#pragma once

#include "host/component.h"

namespace quarterturn {

class cube final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object Left;   // pivot of a left move
  host::Object Right;  // pivot of a right move, and of the tutorial's left and right turns
  host::Object Up;     // pivot of the top and the bottom move, and of the tutorial's up turn
  host::Object Down;   // no move uses it
};

}  // namespace quarterturn
