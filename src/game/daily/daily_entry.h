// The menu's way to the day's puzzle: its button names the day and the streak, and opens the
// puzzle's scene, which nothing else in the game leads to.
#pragma once

#include <string_view>

#include "host/component.h"

namespace quarterturn::daily {

// The scene of the day's puzzle, by name: it has no place in the levels' order.
inline constexpr std::string_view kDailyScene = "Daily";

class dailyEntry final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object label;   // the button's text: the day
  host::Object streak;  // a text under it: the days won in a row

  void onStart() override;
  void Play();
};

}  // namespace quarterturn::daily
