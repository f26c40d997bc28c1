// A check of our own, for a level that none of the table's checks judges: the arrangements it
// accepts, whole orientations of every piece, Cube1 first. The level model reads them where
// it reads a table check's row, so undo, hints, the goal marks and the tools serve it alike.
#pragma once

#include <string_view>
#include <vector>

#include "rig/quarter_turns.h"

namespace quarterturn::check {

class OwnCheck {
 public:
  virtual ~OwnCheck() = default;
  // The component's type name: what the scene's rotation-finished event binds.
  virtual std::string_view checkName() const = 0;
  virtual const std::vector<std::vector<Orientation>>& acceptedArrangements() const = 0;
};

}  // namespace quarterturn::check
