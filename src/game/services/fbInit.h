// Starts the social SDK at launch, reports the app activation, and stops game time while
// the SDK covers the game.
#pragma once

#include "host/component.h"

namespace quarterturn {

class fbInit final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  void onCreate() override;
  void InitCallback();
  void OnHideShow(bool isGameShown);
};

}  // namespace quarterturn
