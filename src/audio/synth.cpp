// Pitches are a major chord's notes, so sounds that overlap never clash.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>

namespace quarterturn::audio {
namespace {

// Turns short tables of tones into sample buffers. SoundBank takes each cue's table from tonesFor
// and hands it to synthesise, which adds the tones, shaped by envelope and wave, into one mix and
// then scales the whole to kPeak. The gains in a table therefore set only the balance within that
// sound, not its loudness against the others.
constexpr double kTau = 6.283185307179586;

// A tap is a soft tick, a turn a short rising swish, diamonds a bright two-note chime and the
// win a rising arpeggio that rings out.
constexpr Tone kTap[] = {{0, 0.035, 1568, 1480, 1, Wave::Sine, 0.002, 0.03}};
constexpr Tone kTurn[] = {{0, 0.11, 330, 523, 1, Wave::Triangle, 0.01, 0.07}};
constexpr Tone kDiamond[] = {{0, 0.09, 1319, 1319, 1, Wave::Sine, 0.003, 0.06},
                             {0.07, 0.22, 1976, 1976, 0.9, Wave::Sine, 0.003, 0.18}};
constexpr Tone kWin[] = {{0, 0.14, 523, 523, 1, Wave::Triangle, 0.005, 0.08},
                         {0.12, 0.14, 659, 659, 1, Wave::Triangle, 0.005, 0.08},
                         {0.24, 0.14, 784, 784, 1, Wave::Triangle, 0.005, 0.08},
                         {0.36, 0.5, 1047, 1047, 1, Wave::Triangle, 0.005, 0.42},
                         {0.36, 0.5, 784, 784, 0.5, Wave::Sine, 0.005, 0.42}};

double wave(Wave shape, double phase) {
  switch (shape) {
    case Wave::Triangle:
      // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1, so a triangle starts at its top; the
      // envelope's rise from zero hides that jump.
      return 1 - 4 * std::abs(phase - std::floor(phase + 0.5));  // phase in cycles
    case Wave::Sine:
      break;
  }
  return std::sin(kTau * phase);
}

double envelope(const Tone& tone, double t) {
  if (t <= 0 || t >= tone.seconds) return 0;
  const double rise = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1;
  const double left = tone.seconds - t;
  const double fall = tone.release > 0 && left < tone.release ? left / tone.release : 1;
  return rise * fall * fall;  // squared: a natural-sounding decay that still ends at zero
}

}  // namespace

std::vector<float> synthesise(std::span<const Tone> tones, int sampleRate) {
  double end = 0;
  for (const Tone& tone : tones) end = std::max(end, tone.start + tone.seconds);
  // No tones or a rate of zero or less gives an empty sound, which Mixer::play skips.
  if (sampleRate <= 0 || end <= 0) return {};
  const auto length = static_cast<std::size_t>(std::ceil(end * sampleRate));
  std::vector<double> mix(length, 0.0);
  for (const Tone& tone : tones) {
    const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(tone.start * sampleRate)));
    double phase = 0;
    for (std::size_t i = first; i < length; ++i) {
      const double t = static_cast<double>(i) / sampleRate - tone.start;
      if (t >= tone.seconds) break;
      const double along = std::clamp(t / tone.seconds, 0.0, 1.0);
      const double hz = tone.fromHz + (tone.toHz - tone.fromHz) * along;
      mix[i] += tone.gain * envelope(tone, t) * wave(tone.wave, phase);
      // Phase is summed sample by sample because the pitch glides: kTurn is at 426.5 Hz halfway,
      // and multiplying that by the elapsed time would give the wrong phase. Dropping whole cycles
      // keeps the number small and precise.
      phase += hz / sampleRate;
      phase -= std::floor(phase);
    }
  }
  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  std::vector<float> out(length, 0.0f);
  // Leaves silence as zeros and avoids dividing by zero below.
  if (loudest <= 0) return out;
  const double scale = kPeak / loudest;
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<float>(mix[i] * scale);
  return out;
}

std::span<const Tone> tonesFor(Cue cue) {
  switch (cue) {
    case Cue::Tap:
      return kTap;
    case Cue::Turn:
      return kTurn;
    case Cue::Diamond:
      return kDiamond;
    case Cue::Win:
      return kWin;
  }
  return {};
}

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {
  // Relies on the cues being numbered from 0 without gaps, as samples() uses the same number as
  // its index.
  for (std::size_t i = 0; i < kCueCount; ++i)
    sounds_[i] = synthesise(tonesFor(static_cast<Cue>(i)), sampleRate);
}

}  // namespace quarterturn::audio
