// ALSA's library prints its own complaints to stderr; they are silenced, so a machine with
// no sound card gets the one line the front end writes, not a screenful.
#include "desktop/alsa_sound.h"

#include <alsa/asoundlib.h>

#include <array>
#include <cstdarg>

namespace quarterturn::desktop {
namespace {

// About 10 ms a period: a tap sounds with the press, and a quarter second of buffer rides out
// a busy moment without a gap.
constexpr snd_pcm_uframes_t kPeriod = 480;
constexpr unsigned kLatencyMicros = 60000;

void quiet(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* pcm(void* device) {
  return static_cast<snd_pcm_t*>(device);
}

}  // namespace

AlsaSound::AlsaSound() {
  snd_lib_error_set_handler(quiet);
  snd_pcm_t* device = nullptr;
  int err = snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, 0);
  if (err >= 0)
    err = snd_pcm_set_params(device, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                             kSampleRate, 1, kLatencyMicros);
  if (err < 0) {
    problem_ = snd_strerror(err);
    if (device) snd_pcm_close(device);
    return;
  }
  device_ = device;
  thread_ = std::thread([this] { run(); });
}

AlsaSound::~AlsaSound() {
  if (!device_) return;
  {
    const std::lock_guard hold(wake_);
    stop_ = true;
  }
  woken_.notify_one();
  thread_.join();
  snd_pcm_drop(pcm(device_));
  snd_pcm_close(pcm(device_));
}

void AlsaSound::play(audio::Cue cue) {
  if (!device_) return;
  mixer_.play(cue);
  {
    const std::lock_guard hold(wake_);
    pending_ = true;
  }
  woken_.notify_one();
}

void AlsaSound::run() {
  std::array<float, kPeriod> buffer{};
  while (!stop_) {
    if (!mixer_.playing()) {
      // Let what was written play out, then sleep until a sound is asked for.
      snd_pcm_drain(pcm(device_));
      std::unique_lock hold(wake_);
      woken_.wait(hold, [this] { return pending_ || stop_; });
      pending_ = false;
      if (stop_) break;
      snd_pcm_prepare(pcm(device_));
    }
    mixer_.render(buffer);
    snd_pcm_sframes_t written = snd_pcm_writei(pcm(device_), buffer.data(), buffer.size());
    if (written < 0) written = snd_pcm_recover(pcm(device_), static_cast<int>(written), 1);
    if (written < 0) break;  // the device went away: play on in silence
  }
}

}  // namespace quarterturn::desktop
