// The level screen's count of swipes against the level's par, so the player knows while
// playing how the stars stand, and sees every turn they make counted.
#pragma once

#include <cstdint>

#include "host/component.h"

namespace quarterturn::assist {

class swipeCounter final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  std::int32_t par = 0;  // as the win panel scores it
  host::Object label;    // the text that shows the count

  void onStart() override;
  void onUpdate() override;

 private:
  void show(int swipes);
  int shown_ = -1;
};

}  // namespace quarterturn::assist
