// Sound as every windowed front end drives it: what the frame made heard, the switch obeyed.
#pragma once

#include <cstdint>

#include "audio/synth.h"
#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "frontend/mute_control.h"
#include "frontend/sound_cues.h"

namespace quarterturn::frontend {

// Where a platform's sounds go (ALSA, WebAudio). Muting also stops what is playing.
class CueOutput {
 public:
  virtual ~CueOutput() = default;
  virtual void play(audio::Cue cue) = 0;
  virtual void setMuted(bool muted) = 0;
};

// What a phone's motor gives: a short buzz as a turn comes to rest, a pattern on a win.
enum class Buzz : std::uint8_t { TurnEnd, Win };

// Where a platform's vibrations go (the page, on a phone that has a motor); the desktop has
// none.
class BuzzOutput {
 public:
  virtual ~BuzzOutput() = default;
  virtual void buzz(Buzz buzz) = 0;
};

// After each engine frame the switch is heard first, so a press on it sounds its tap in the
// state it chose (silent when it mutes, a tick when it unmutes); then the frame's cues go to
// the output, told first whether it is muted. Without an output (no sound device) the switch
// and its label still work. Vibrations follow the same switch: muted, the phone is still too;
// in a frame with both, the win's pattern is the one felt.
class GameSound {
 public:
  GameSound(engine::Engine& engine, engine::SceneExtras& extras, bool mutedByDefault,
            CueOutput* output, BuzzOutput* buzz = nullptr)
      : cues_(engine), mute_(engine, extras, mutedByDefault), output_(output), buzz_(buzz) {}

  // Call after every engine frame.
  void afterFrame();
  // The player's own mute key.
  void toggleMute();
  // The loop hands it its first load and its pointer releases (see MuteControl).
  MuteControl& mute() { return mute_; }
  const MuteControl& mute() const { return mute_; }

 private:
  SoundCues cues_;
  MuteControl mute_;
  CueOutput* output_;
  BuzzOutput* buzz_;
};

}  // namespace quarterturn::frontend
