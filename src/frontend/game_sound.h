// Sound as every windowed front end drives it: what the frame made heard, the switch obeyed.
#pragma once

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

// After each engine frame the switch is heard first, so a press on it sounds its tap in the
// state it chose (silent when it mutes, a tick when it unmutes); then the frame's cues go to
// the output, told first whether it is muted. Without an output (no sound device) the switch
// and its label still work.
class GameSound {
 public:
  GameSound(engine::Engine& engine, engine::SceneExtras& extras, bool mutedByDefault,
            CueOutput* output)
      : cues_(engine), mute_(engine, extras, mutedByDefault), output_(output) {}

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
};

}  // namespace quarterturn::frontend
