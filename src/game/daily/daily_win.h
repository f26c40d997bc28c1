// The day's win, the game's own: stars against the day's par, the day's record and its
// streak, the win panel with SHARE and MENU. It writes only the day's record and, for the
// day's first win, the diamonds the wallet pays; never the save, the progression or the
// level reached.
#pragma once

#include <optional>
#include <string>

#include "daily/daily_record.h"
#include "host/component.h"

namespace quarterturn::daily {

class dailyWin final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object panel;                   // shown at the win
  host::Object summary;                 // text: the swipes, the par and the streak
  host::Object star1, star2, star3;     // texts lit with a star each
  host::Object shareLabel;              // SHARE's text, which says what became of a share
  host::Ref<class dailyPuzzle> puzzle;  // the day laid out

  void onUpdate() override;
  // Passes the day's result on, spoiler-free.
  void Share();

 private:
  void won();
  bool done_ = false;
  bool sharing_ = false;
  std::optional<DayResult> result_;
  std::string date_;
};

}  // namespace quarterturn::daily
