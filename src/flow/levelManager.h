// The level flow of one scene: verdict flags, the win sequence, progression, the save file.
#pragma once

#include <cstdint>

#include "host/component.h"
#include "host/presentation.h"

namespace quarterturn {

class levelManager final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  inline static host::Ref<levelManager> instance;
  host::Ref<host::Animator> Cube1;
  host::Ref<host::Animator> Cube2;
  host::Ref<host::Animator> _2CubeAnime;  // may be left empty
  host::Ref<host::ParticleEffect> L7efla;
  host::Ref<host::ParticleEffect> L7eflaChelal1;
  host::Ref<host::ParticleEffect> L7eflaChelal2;
  host::Object winPanel;
  std::int32_t level = -1;
  bool isWinner = false;

  void onCreate() override;

  // Swipe recognition on and off, for scene events and the start of a level.
  void enableControll();
  void disableControll();

 private:
  bool winLock = false;
};

}  // namespace quarterturn
