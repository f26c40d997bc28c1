// The menu screen: hides its six elements and hands going on and continuing to the level flow.
#pragma once

#include "host/component.h"
#include "host/presentation.h"

namespace quarterturn {

class mainNext final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Ref<host::Animator> shape;
  host::Ref<host::Animator> shape2;
  host::Ref<host::Animator> logo;
  host::Ref<host::Animator> next;  // hides one way for going on, another for continuing
  host::Ref<host::Animator> cube1;
  host::Ref<host::Animator> cube2;

  void animate();
  void animate2();
  void Next();
  void Continue();

 private:
  void hideAll(const char* nextTrigger);
};

}  // namespace quarterturn
