// A level's way out: MENU opens a panel with RESUME, RESTART, LEVELS and MENU. While it shows
// the level stands still (the game clock stops, so a turn or a demonstration waits), and no
// press reaches the pieces. It writes no key: the level's own restart, and the menu scene
// with or without its level select, are scene loads like any other. Leaving drops the swipes
// made on the level, so while any stand, LEVELS and MENU first ask (STAY or LEAVE).
#pragma once

#include "host/component.h"

namespace quarterturn::assist {

class levelMenu final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object panel;    // hidden until opened
  host::Object button;   // MENU itself, put away while its panel shows
  host::Object box;      // the panel's buttons, put away while it asks
  host::Object confirm;  // the question before leaving, with STAY and LEAVE
  int menuScene = 0;     // the build index MENU and LEVELS go back to

  // Set by Levels for the menu scene's level select, which opens itself on arrival.
  inline static bool levelsOnArrival = false;

  void Open();
  void Resume();
  void Levels();
  void Menu();
  void Stay();
  void Leave();
  void onUpdate() override;

  bool isOpen() const { return open_; }
  bool isAsking() const { return asking_ != Way::None; }

 private:
  enum class Way { None, Levels, Menu };
  void hold(bool held);
  void leaveBy(Way way);
  void go(Way way);
  bool open_ = false;
  Way asking_ = Way::None;
  bool selectAgain_ = false;  // give taps back to the rig after the press that resumed
  float timeScale_ = 1;
};

}  // namespace quarterturn::assist
