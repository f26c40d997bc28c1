// The samples cross into JavaScript once, copied, so the bank itself need not outlive the start.
#include "web/web_sound.h"

#include <emscripten/emscripten.h>

#include <cstddef>

namespace quarterturn::web {
namespace {

// 48 kHz as on the desktop; the browser resamples to its device's rate.
constexpr int kSampleRate = 48000;

EM_JS(void, keepSamples, (int cue, const float* samples, int count, int rate), {
  Module["qtSoundSamples"](cue, HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, playCue, (int cue), { Module["qtSoundPlay"](cue); });
EM_JS(void, muteCues, (int muted), { Module["qtSoundMuted"](muted); });
// A tick as a piece settles, short enough not to blur into the next turn; a win's three beats.
EM_JS(void, vibrate, (int win), {
  if (navigator["vibrate"]) navigator["vibrate"](win ? [ 30, 60, 30, 60, 70 ] : 18);
});

}  // namespace

void WebSound::makeCues() {
  if (made_) return;
  made_ = true;
  const audio::SoundBank bank(kSampleRate);
  for (std::size_t i = 0; i < audio::kCueCount; ++i) {
    const auto& samples = bank.samples(static_cast<audio::Cue>(i));
    keepSamples(static_cast<int>(i), samples.data(), static_cast<int>(samples.size()), kSampleRate);
  }
}

void WebSound::play(audio::Cue cue) {
  playCue(static_cast<int>(cue));
}

void WebSound::setMuted(bool muted) {
  muteCues(muted ? 1 : 0);
}

void WebSound::buzz(frontend::Buzz buzz) {
  vibrate(buzz == frontend::Buzz::Win ? 1 : 0);
}

}  // namespace quarterturn::web
