// The first level's tutorial overlay: demonstration turns, steps, the match, locks.
#pragma once

#include <glm/vec3.hpp>

#include "host/component.h"

namespace quarterturn {

class cube;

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
  void demonstrate(host::Object cube::*pivot, glm::vec3 axis);
  void trigger(const char* name);
};

}  // namespace quarterturn
