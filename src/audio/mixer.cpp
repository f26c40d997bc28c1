// The sum is clamped, not scaled: each sound peaks well below 1, so only a pile-up of many
// loud moments is ever limited, and then only for those samples.
#include "audio/mixer.h"

#include <algorithm>

namespace quarterturn::audio {

void Mixer::play(Cue cue) {
  const std::vector<float>& samples = bank_.samples(cue);
  if (samples.empty()) return;
  const std::lock_guard hold(lock_);
  if (muted_) return;
  Voice* slot = &voices_.front();
  for (Voice& v : voices_) {
    if (!v.samples) {
      slot = &v;
      break;
    }
    if (v.started < slot->started) slot = &v;
  }
  *slot = {&samples, 0, ++plays_};
}

void Mixer::setMuted(bool muted) {
  const std::lock_guard hold(lock_);
  muted_ = muted;
  if (muted) voices_.fill({});
}

bool Mixer::muted() const {
  const std::lock_guard hold(lock_);
  return muted_;
}

bool Mixer::playing() const {
  const std::lock_guard hold(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; });
}

void Mixer::render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const std::lock_guard hold(lock_);
  for (Voice& v : voices_) {
    if (!v.samples) continue;
    const std::size_t n = std::min(out.size(), v.samples->size() - v.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += (*v.samples)[v.at + i];
    v.at += n;
    if (v.at >= v.samples->size()) v = {};
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace quarterturn::audio
