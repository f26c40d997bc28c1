// The level flow of one scene: verdict flags, the win sequence, progression, the save file.
#pragma once

#include <cstdint>

#include "host/component.h"
#include "host/presentation.h"
#include "host/scenes.h"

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
  // Set in a scene whose own components run its win (the day's puzzle): the verdict is
  // raised here for everything that waits on it, and none of a level's sequence runs.
  bool ownWin = false;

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

  // Opens a level again from the level select. Its win then never moves the saved level
  // back, so CONTINUE still opens the furthest level reached; restarting it keeps that.
  static void replay(host::Scenes& scenes, int buildIndex);

 private:
  void loadRandomLevel();
  std::int32_t furthestSaved(std::int32_t next) const;
  bool winLock = false;
  bool replaying = false;  // this scene was opened by replay()
  // Handed from replay() to the creation step of the scene it loads, in memory only.
  inline static int replayRequested = 0;
};

}  // namespace quarterturn
