// Tap selection: remembers the part the last press hit.
#pragma once

#include "host/component.h"

namespace quarterturn {

class control2 final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object ClickedObject;
  inline static host::Ref<control2> instance;

  void onCreate() override;
  void onUpdate() override;

  // The latest press hit nothing while a part was selected: a swipe begun there is no swipe
  // of that earlier piece.
  bool lastPressMissed() const { return lastPressMissed_; }

 private:
  bool lastPressMissed_ = false;
};

}  // namespace quarterturn
