// The mixer: sums what plays, stays within -1..1, is silent when muted and forgets what
// played when muted, so unmuting starts from quiet.
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarterturn::audio {
namespace {

constexpr int kRate = 8000;  // small buffers, same code paths

float peakOf(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

std::vector<float> next(Mixer& m, std::size_t n) {
  std::vector<float> out(n, 123.0f);  // every sample must be written
  m.render(out);
  return out;
}

TEST(MixerTest, OneSoundComesOutAsItWasMadeAndThenItIsQuiet) {
  const SoundBank bank(kRate);
  Mixer m(bank);
  EXPECT_FALSE(m.playing());
  EXPECT_EQ(peakOf(next(m, 64)), 0);
  m.play(Cue::Diamond);
  EXPECT_TRUE(m.playing());
  const std::vector<float>& made = bank.samples(Cue::Diamond);
  std::vector<float> heard;
  while (heard.size() < made.size() + 100) {
    const std::vector<float> block = next(m, 100);
    heard.insert(heard.end(), block.begin(), block.end());
  }
  EXPECT_TRUE(std::equal(made.begin(), made.end(), heard.begin()));
  EXPECT_EQ(peakOf(std::vector<float>(heard.begin() + static_cast<long>(made.size()), heard.end())),
            0);
  EXPECT_FALSE(m.playing());
}

TEST(MixerTest, MutedItIsSilentAndUnmutedItStartsFromQuiet) {
  struct Case {
    const char* what;
    bool muteBeforePlay;
    bool muteWhilePlaying;
  };
  const Case cases[] = {{"muted before", true, false}, {"muted half-way", false, true}};
  for (const Case& c : cases) {
    const SoundBank bank(kRate);
    Mixer m(bank);
    m.setMuted(c.muteBeforePlay);
    m.play(Cue::Win);
    next(m, 200);
    m.setMuted(true);
    EXPECT_EQ(peakOf(next(m, 400)), 0) << c.what;
    EXPECT_FALSE(m.playing()) << c.what;
    m.setMuted(false);
    EXPECT_TRUE(!m.muted()) << c.what;
    EXPECT_EQ(peakOf(next(m, 400)), 0) << c.what << ": nothing comes back";
  }
}

TEST(MixerTest, EverythingAtOnceNeverLeavesTheRange) {
  const SoundBank bank(kRate);
  Mixer m(bank);
  for (std::size_t i = 0; i < Mixer::kVoices * 3; ++i) m.play(static_cast<Cue>(i % kCueCount));
  for (int block = 0; block < 20; ++block) {
    const std::vector<float> s = next(m, 256);
    EXPECT_LE(peakOf(s), 1.0f);
  }
}

TEST(MixerTest, BeyondTheVoicesTheOldestGivesWay) {
  const SoundBank bank(kRate);
  Mixer m(bank);
  m.play(Cue::Win);  // the longest; it is the one that must go
  for (std::size_t i = 0; i < Mixer::kVoices; ++i) m.play(Cue::Tap);
  // Past every tap's end only the win could still sound, and it was replaced.
  next(m, bank.samples(Cue::Tap).size());
  EXPECT_EQ(peakOf(next(m, 64)), 0);
  EXPECT_FALSE(m.playing());
}

}  // namespace
}  // namespace quarterturn::audio
