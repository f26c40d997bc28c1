// The switches through which scene events turn swipe recognition on and off.
#pragma once

#include "host/component.h"

namespace quarterturn {

class eventFunc final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  void enableControll();
  void disableControll();
};

}  // namespace quarterturn
