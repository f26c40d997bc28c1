// The game's few sounds, made from tones when the game starts: no sound files to ship.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quarterturn::audio {

enum class Cue : std::uint8_t { Tap, Turn, Diamond, Win };
inline constexpr std::size_t kCueCount = 4;

enum class Wave : std::uint8_t { Sine, Triangle };

// One tone: its pitch glides from `fromHz` to `toHz`; it rises over `attack` seconds and
// dies away over its last `release` seconds, so it starts and ends at silence, never a click.
struct Tone {
  double start = 0;    // seconds into the sound
  double seconds = 0;  // how long it sounds
  double fromHz = 440, toHz = 440;
  double gain = 1;
  Wave wave = Wave::Sine;
  double attack = 0.004;
  double release = 0.03;
};

// The loudest any sound reaches: several may play at once and still stay clear of clipping.
inline constexpr float kPeak = 0.35f;

// Mono samples at `sampleRate`, as long as the last tone lasts, scaled so the loudest sample
// is exactly kPeak (a sound of nothing but silence stays silent).
std::vector<float> synthesise(std::span<const Tone> tones, int sampleRate);

// What each cue is made of.
std::span<const Tone> tonesFor(Cue cue);

// Every cue, made once.
class SoundBank {
 public:
  explicit SoundBank(int sampleRate);
  const std::vector<float>& samples(Cue cue) const {
    return sounds_[static_cast<std::size_t>(cue)];
  }
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::array<std::vector<float>, kCueCount> sounds_;
};

}  // namespace quarterturn::audio
