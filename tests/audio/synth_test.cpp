// Every cue, at the rates platforms use: as long as its tones, loud enough to hear, never
// past the peak, and starting and ending at silence so it never clicks.
#include "audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quarterturn::audio {
namespace {

constexpr Cue kCues[] = {Cue::Tap, Cue::Turn, Cue::Diamond, Cue::Win};

double lastEnd(Cue cue) {
  double end = 0;
  for (const Tone& t : tonesFor(cue)) end = std::max(end, t.start + t.seconds);
  return end;
}

float peakOf(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(SynthTest, EveryCueIsAsLongAsItsTonesAndPeaksExactlyAtThePeak) {
  for (int rate : {22050, 44100, 48000}) {
    const SoundBank bank(rate);
    for (Cue cue : kCues) {
      const std::vector<float>& s = bank.samples(cue);
      SCOPED_TRACE(::testing::Message() << "cue " << static_cast<int>(cue) << " at " << rate);
      EXPECT_EQ(s.size(), static_cast<std::size_t>(std::ceil(lastEnd(cue) * rate)));
      EXPECT_NEAR(peakOf(s), kPeak, 1e-6);
      EXPECT_FALSE(std::any_of(s.begin(), s.end(), [](float v) { return !std::isfinite(v); }));
      // A click is a jump from or to silence: the first and last samples are all but zero.
      EXPECT_LT(std::abs(s.front()), 0.01f);
      EXPECT_LT(std::abs(s.back()), 0.01f);
    }
  }
}

TEST(SynthTest, CuesAreShortEnoughNotToPileUp) {
  // A turn takes about 0.17 s, and a tap can come every few frames.
  EXPECT_LE(lastEnd(Cue::Tap), 0.05);
  EXPECT_LE(lastEnd(Cue::Turn), 0.15);
  EXPECT_LE(lastEnd(Cue::Diamond), 0.4);
  EXPECT_LE(lastEnd(Cue::Win), 1.0);
}

TEST(SynthTest, EdgeCasesGiveNothingOrSilenceRatherThanNoise) {
  struct Case {
    const char* what;
    std::vector<Tone> tones;
    int rate;
    std::size_t size;
  };
  const Case cases[] = {
      {"no tones", {}, 48000, 0},
      {"no rate", {{0, 0.1}}, 0, 0},
      {"a tone of no length", {{0, 0}}, 48000, 0},
      {"a silent tone", {{0, 0.01, 440, 440, 0}}, 48000, 480},
      {"a tone that starts late", {{0.01, 0.01}}, 48000, 960},
  };
  for (const Case& c : cases) {
    const std::vector<float> s = synthesise(c.tones, c.rate);
    EXPECT_EQ(s.size(), c.size) << c.what;
    if (std::string_view(c.what) == "a silent tone") {
      EXPECT_EQ(peakOf(s), 0) << c.what;
    }
    if (std::string_view(c.what) == "a tone that starts late") {
      EXPECT_EQ(peakOf(std::vector<float>(s.begin(), s.begin() + 480)), 0) << c.what;
      EXPECT_NEAR(peakOf(s), kPeak, 1e-6) << c.what;
    }
  }
}

}  // namespace
}  // namespace quarterturn::audio
