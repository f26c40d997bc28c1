// The diamond wallet: the count, its preference key, its label and its animation.
#pragma once

#include <cstdint>

#include "host/component.h"

namespace quarterturn {

class scoreManager final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  inline static host::Ref<scoreManager> Instance;
  std::int32_t DiamondToAddEachLevel = 0;  // the reward for winning this scene's level
  std::int32_t Diamond = 0;                // the count, loaded from the store

  void onCreate() override;

  void addDiamond();
  void subDiamond(int Amount);
  void saveDiamond();
  void loadDiamond();
  void setUiDiamond();
  void AnimateUiDiamond();
};

// Lets the diamond animation bring the label up to date.
class DiamonAn final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  void setUiScore();
};

}  // namespace quarterturn
