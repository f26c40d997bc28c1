// The sound switch on screen and the player's choice behind it, for every windowed front end.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "host/object.h"

namespace quarterturn::frontend {

// Every scene a player plays in has a button named "Sound" (kSoundButton) that the game binds
// nothing to; this class listens to its click, keeps the choice as our preference qt.mute
// (kMutePref) and keeps the button's label showing it: "SOUND" or "MUTED". It writes
// qt.mute only when the player asks, so a session's game keys and trace are the same with it
// or without it. A front end's sound output asks muted() after each frame.
//
// Its user (GameSound, in the windowed loop, frontend/game_loop.h):
//   - calls afterFrame() after every engine frame (the frame stepper's after-frame step), and
//     once after a scene it loaded itself (Engine::loadNow), before drawing;
//   - passes every pointer release it hands the engine through releasePoint();
//   - calls toggle() for the mute key (PlayKey::Mute: M on the desktop and the page).
class MuteControl {
 public:
  static constexpr const char* kSoundOnLabel = "SOUND";
  static constexpr const char* kMutedLabel = "MUTED";

  // `mutedByDefault` is the platform's wish until the player has chosen (the desktop's
  // settings file `mute`).
  MuteControl(engine::Engine& engine, engine::SceneExtras& extras, bool mutedByDefault);
  MuteControl(const MuteControl&) = delete;
  MuteControl& operator=(const MuteControl&) = delete;

  // Finds a newly loaded scene's switch, acts on a press the frame gave it, and sets its label.
  void afterFrame();
  // Where to hand the engine a release at `at`: where the press went down when that press was
  // on the switch, so dragging off it is still no swipe of the selected piece.
  glm::vec2 releasePoint(glm::vec2 at);

  bool muted() const;
  // Mutes or unmutes and keeps the choice; the label follows at once.
  void toggle();

 private:
  void showState();
  bool onSwitch(glm::vec2 at) const;

  engine::Engine& engine_;
  engine::SceneExtras& extras_;
  bool mutedByDefault_;
  host::Object switch_;  // the live scene's switch; dead once its scene is gone
  // Set by the switch's click listener, which may outlive this object in the scene.
  std::shared_ptr<bool> clicked_ = std::make_shared<bool>(false);
  std::optional<glm::vec2> heldAt_;  // a press on the switch whose release has not come
};

}  // namespace quarterturn::frontend
