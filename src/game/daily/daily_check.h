// The day's puzzle is judged here, not by one of the level checks: it accepts exactly the
// arrangements the day was made with, whole orientations of every piece.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "check/own_check.h"
#include "host/component.h"

namespace quarterturn::daily {

class dailyCheck final : public host::Component, public check::OwnCheck {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  // Filled when the day's level is laid out; none accepts nothing.
  std::vector<std::vector<Orientation>> accepted;

  std::string_view checkName() const override { return typeInfo().name; }
  const std::vector<std::vector<Orientation>>& acceptedArrangements() const override {
    return accepted;
  }
  bool accepts(std::span<const Orientation> arrangement) const;

  // Bound to the rotation-finished event: on the goal, the rig stops and the level is won.
  void Judge();
};

}  // namespace quarterturn::daily
