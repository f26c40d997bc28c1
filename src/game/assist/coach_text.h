// The first level's coaching line: what the tutorial overlay says while it shows a turn, when
// the player's turn comes, and once the player has made a swipe of their own. The overlay's
// animation says when each step comes; the words are the scene's.
#pragma once

#include <string>

#include "host/component.h"

namespace quarterturn::assist {

class coachText final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object label;    // the text element it writes
  host::Object overlay;  // hidden once the level is won, so the win panel stands alone
  std::string watch;     // while a turn is demonstrated
  std::string yourTurn;  // when the pieces are the player's
  std::string answer;    // after the player's first swipe of their own

  void ShowWatch();
  void ShowYourTurn();
  void onUpdate() override;

 private:
  void say(const std::string& words);
  bool waiting_ = false;  // for the player's first swipe
  bool done_ = false;
  int swipesBefore_ = 0;
};

}  // namespace quarterturn::assist
