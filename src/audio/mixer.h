// A handful of sounds at once, summed into whatever buffer the platform's audio asks for.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <span>

#include "audio/synth.h"

namespace quarterturn::audio {

// play() is called from the game's thread, render() from the platform's audio thread; a
// short lock guards the voices. Muting silences what plays at once and drops it, so
// unmuting never brings back the tail of an old sound.
class Mixer {
 public:
  // Sounds beyond this many at once take the place of the oldest.
  static constexpr std::size_t kVoices = 8;

  explicit Mixer(const SoundBank& bank) : bank_(bank) {}

  void play(Cue cue);
  void setMuted(bool muted);
  bool muted() const;
  // True while any sound has samples left: an audio thread may sleep when it is not.
  bool playing() const;

  // Fills `out` (mono) with the sum of the playing sounds, each moved on by out.size()
  // samples; silence when muted or when nothing plays. Never outside -1..1.
  void render(std::span<float> out);

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;
    std::size_t at = 0;
    std::size_t started = 0;  // for choosing the oldest
  };
  const SoundBank& bank_;
  mutable std::mutex lock_;
  std::array<Voice, kVoices> voices_{};
  std::size_t plays_ = 0;
  bool muted_ = false;
};

}  // namespace quarterturn::audio
