// The goal's ticks: beside each piece's copy in the goal, a tick that shows while the piece
// stands as the copy does. It tells the player which pieces are done; what they see of the
// pieces themselves already tells them too, so the tick is never the only way to know.
#pragma once

#include <array>

#include "host/component.h"

namespace quarterturn::assist {

class goalMarks final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  // The goal's copies of Cube1 to Cube4 and their ticks; a level fills as many as it has.
  host::Object goal1, goal2, goal3, goal4;
  host::Object tick1, tick2, tick3, tick4;

  void onUpdate() override;
};

}  // namespace quarterturn::assist
