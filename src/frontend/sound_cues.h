// What the game just did that has a sound, read from the live scene after each engine frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assist/own_prefs.h"
#include "audio/synth.h"
#include "engine/engine.h"
#include "host/prefs.h"

namespace quarterturn::frontend {

// The game itself is never asked and never changed: the watcher looks at what any player
// sees. A tap is a press; a turn starts when a resting piece begins to move; diamonds ring
// when the count on screen goes up (spending them is quiet); the win when its panel appears.
// A turn ends when a moving piece comes to rest (a held swipe that goes on at once is one
// turn to the eye, and ends once).
// A scene load is no event: the first look at a new scene only learns how things stand.
class SoundCues {
 public:
  struct Heard {
    std::array<bool, audio::kCueCount> cues{};
    bool turnEnded = false;  // felt, not heard: no sound of its own
    bool any() const { return cues[0] || cues[1] || cues[2] || cues[3]; }
    bool has(audio::Cue cue) const { return cues[static_cast<std::size_t>(cue)]; }
  };

  explicit SoundCues(engine::Engine& engine) : engine_(engine) {}
  // Call after every engine frame.
  Heard afterFrame();

 private:
  struct Piece {
    const engine::Node* node = nullptr;
    glm::dquat rotation{1, 0, 0, 0};
    bool moving = false;
  };
  // Whether a piece began to move this frame, and whether one came to rest.
  std::pair<bool, bool> turnsStartedAndEnded();
  bool diamondsRose();
  bool winShown(bool sameScene);

  engine::Engine& engine_;
  std::array<Piece, 4> pieces_{};
  std::vector<host::Object> live_;  // this frame's pieces, kept so a steady frame allocates nothing
  const engine::Node* counter_ = nullptr;
  long diamonds_ = 0;
  bool winWasShown_ = false;
};

// Our preference that keeps the player's choice; 1 is muted. Nothing the game runs reads it.
inline constexpr const char* kMutePref = "qt.mute";

// The player's choice once made (0 or 1: any other value was never the game's); until then
// what the platform asks for.
inline bool soundMuted(const host::Prefs& prefs, bool mutedByDefault) {
  const std::optional<std::int32_t> choice = assist::ownPref(prefs, kMutePref);
  return choice ? *choice == 1 : mutedByDefault;
}

}  // namespace quarterturn::frontend
