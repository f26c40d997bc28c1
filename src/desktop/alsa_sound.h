// The game's sounds through ALSA, on a thread of their own; silent where there is no device.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/mixer.h"
#include "audio/synth.h"
#include "frontend/game_sound.h"

namespace quarterturn::desktop {

// The game's thread only asks for sounds; writing to the device, which blocks, happens on
// the sound thread, which sleeps while nothing plays.
class AlsaSound final : public frontend::CueOutput {
 public:
  static constexpr int kSampleRate = 48000;

  // Opens the default device. Without one, every call is a no-op, and `problem` says why.
  AlsaSound();
  ~AlsaSound();
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  bool open() const { return device_ != nullptr; }
  const std::string& problem() const { return problem_; }
  void play(audio::Cue cue) override;
  void setMuted(bool muted) override { mixer_.setMuted(muted); }

 private:
  void run();

  audio::SoundBank bank_{kSampleRate};
  audio::Mixer mixer_{bank_};
  void* device_ = nullptr;  // snd_pcm_t, kept out of this header
  std::string problem_;
  std::mutex wake_;
  std::condition_variable woken_;
  bool pending_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace quarterturn::desktop
