// The first level's tutorial overlay: demonstration turns, steps, the match, locks.
#pragma once

#include "host/component.h"
#include "rig/moves.h"

namespace quarterturn {

class tutorial final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object tutorialObj;  // the overlay that disableTuto hides

  void swipeUp();
  void swipeLeft();
  void swipeRight();
  void gotoStep2();
  void gotoStep3();
  void clickMatch();
  void unlockControll();
  void lockControll();
  void disableTuto();

 private:
  void demonstrate(host::Object cube::*pivot, Swipe swipe);
  void trigger(const char* name);
};

}  // namespace quarterturn
