// The game's sounds in the browser: made once by src/audio, played by the page's WebAudio.
#pragma once

#include "audio/synth.h"
#include "frontend/game_sound.h"

namespace quarterturn::web {

// The page owns the AudioContext, which the browser allows only after the player's first
// touch, click or key; until then, and while the page is hidden, a cue plays nothing. A phone
// that has a motor (navigator.vibrate) feels the turns and the win too.
class WebSound final : public frontend::CueOutput, public frontend::BuzzOutput {
 public:
  // Makes every cue and hands its samples to the page, which keeps them for the context;
  // once only. The page asks for it just after the first picture, which it would delay.
  void makeCues();
  void play(audio::Cue cue) override;
  // Muting also stops what is playing, as the desktop's mixer drops it.
  void setMuted(bool muted) override;
  void buzz(frontend::Buzz buzz) override;

 private:
  bool made_ = false;
};

}  // namespace quarterturn::web
