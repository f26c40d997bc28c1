/*
 * Lets the mute switch act first, then passes one frame's cues to two optional outputs, vibration
 * and sound.
 */
#include "frontend/game_sound.h"

#include <cstddef>

namespace quarterturn::frontend {

void GameSound::afterFrame() {
  mute_.afterFrame();
  const SoundCues::Heard heard = cues_.afterFrame();
  if (buzz_ && !mute_.muted()) {
    if (heard.has(audio::Cue::Win))
      buzz_->buzz(Buzz::Win);
    else if (heard.turnEnded)
      buzz_->buzz(Buzz::TurnEnd);
  }
  if (!output_ || !heard.any()) return;
  output_->setMuted(mute_.muted());
  for (std::size_t i = 0; i < audio::kCueCount; ++i)
    if (heard.cues[i]) output_->play(static_cast<audio::Cue>(i));
}

void GameSound::toggleMute() {
  mute_.toggle();
  // Passed on at once, because afterFrame tells the output only in frames that have a cue.
  if (output_) output_->setMuted(mute_.muted());
}

}  // namespace quarterturn::frontend
