// The win panel's score: the swipes made against the level's par, one to three stars, and
// the best result kept for the level select.
#pragma once

#include <cstdint>

#include "host/component.h"

namespace quarterturn::assist {

class levelScore final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  std::int32_t par = 0;  // the fewest swipes from the level's start, as the solver proves
  host::Object summary;  // text: the swipes and the par
  host::Object star1, star2, star3;  // texts lit with a star each

  void onUpdate() override;

 private:
  bool scored_ = false;
};

}  // namespace quarterturn::assist
