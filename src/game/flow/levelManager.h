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

  void onCreate() override;  // instance; the endless counter label
  void onStart() override;   // recognition off; endless mode; first-launch defaults
  void onUpdate() override;  // the win sequence, once

  // Swipe recognition on and off, for scene events and the start of a level.
  void enableControll();
  void disableControll();

  // The win panel's delayed effects, called by name.
  void tle9L7efla();
  void tle9L7eflaChelal();

  // Progression.
  void levelsAndConfirmed();
  void restart();
  void Next();
  void Play();
  void LevelUpdate(int levelnumber);
  bool isLose() const { return false; }

  // The save file.
  void saveGame();
  void loadGame();
  void Continue();

 private:
  void loadRandomLevel();
  bool winLock = false;
};

}  // namespace quarterturn
