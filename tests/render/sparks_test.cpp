// Bursts: the same seed and age give the same sparks; they fly out and are gone by the end.
#include "render/sparks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <glm/geometric.hpp>

namespace quarterturn::render {
namespace {

using Sparks = std::array<SparkInstance, kSparksPerBurst>;

// Fixes the origin at {1, 2, 3}, which FlyOutwardAndSlowDown measures from, and returns how many
// sparks were written.
std::size_t burst(float age, std::uint32_t seed, Sparks& out, float opacity = 1) {
  return sparksForBurst({{1, 2, 3}, age, seed, opacity}, out);
}

TEST(Sparks, SameSeedAndAgeGiveTheSameSparks) {
  Sparks a{}, b{}, other{};
  ASSERT_EQ(burst(0.7f, 42, a), kSparksPerBurst);
  ASSERT_EQ(burst(0.7f, 42, b), kSparksPerBurst);
  burst(0.7f, 43, other);
  // Comparing bytes rather than nearly equal floats demands exact repetition, and the neighbouring
  // seed 43 must already give a different burst.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof a), 0);
  EXPECT_NE(std::memcmp(a.data(), other.data(), sizeof a), 0);
}

TEST(Sparks, FlyOutwardAndSlowDown) {
  Sparks early{}, middle{}, late{};
  burst(0.1f, 5, early);
  burst(0.5f, 5, middle);
  burst(0.9f, 5, late);
  // The three ages are 0.4 apart, so the two steps cover equal times and a shorter later step
  // means slower sparks. Sums over the whole burst are compared, so a single spark may stray from
  // the trend.
  float spreadEarly = 0, spreadMiddle = 0, stepEarly = 0, stepLate = 0;
  for (std::size_t i = 0; i < kSparksPerBurst; ++i) {
    const glm::vec3 origin{1, 2, 3};
    spreadEarly += glm::distance(early[i].position, origin);
    spreadMiddle += glm::distance(middle[i].position, origin);
    stepEarly += glm::distance(early[i].position, middle[i].position);
    stepLate += glm::distance(middle[i].position, late[i].position);
  }
  EXPECT_GT(spreadMiddle, spreadEarly);
  EXPECT_LT(stepLate, stepEarly);
}

TEST(Sparks, FadeOutByTheEndOfTheBurst) {
  Sparks sparks{};
  // Just before the end the full count is still written, only almost black; the count drops to
  // zero at kBurstSeconds itself, as the first case below checks.
  ASSERT_EQ(burst(view::kBurstSeconds - 0.01f, 9, sparks), kSparksPerBurst);
  for (const SparkInstance& s : sparks) {
    EXPECT_LT(glm::length(s.color), 0.02f);
  }
  struct Case {
    float age, opacity;
  };
  // The end of the burst is exclusive, and a negative age or zero opacity also writes nothing.
  for (const Case c : {Case{view::kBurstSeconds, 1}, Case{-0.1f, 1}, Case{0.5f, 0}}) {
    EXPECT_EQ(burst(c.age, 9, sparks, c.opacity), 0u) << c.age << " " << c.opacity;
  }
}

TEST(Sparks, WriteNoMoreThanTheOutputHolds) {
  // The output is shorter than a full burst, and the result is the number written, not the number
  // wanted.
  std::array<SparkInstance, 5> few{};
  EXPECT_EQ(sparksForBurst({{0, 0, 0}, 0.5f, 1, 1}, few), 5u);
}

}  // namespace
}  // namespace quarterturn::render

namespace quarterturn::render {
namespace {

// Less motion: the same few glints in the same places at every age, fading in and out.
TEST(Sparks, WithReducedMotionABurstStaysStillAndFades) {
  struct Case {
    float age;
    bool bright;
  };
  // Dark at the start, lit in between, dark again near the end. Even the dark ages must return
  // kGlowSparks, so fading shows in the colour and not in the count.
  const Case cases[] = {{0.0f, false}, {0.5f, true}, {0.8f, true}, {1.59f, false}};
  Sparks first{};
  // The reference age, 0.3, is not among the cases, and positions are compared exactly, so any
  // drift with age fails.
  ASSERT_EQ(sparksForBurst({{1, 2, 3}, 0.3f, 9, 1}, first, true), kGlowSparks);
  for (const Case& c : cases) {
    Sparks s{};
    ASSERT_EQ(sparksForBurst({{1, 2, 3}, c.age, 9, 1}, s, true), kGlowSparks) << c.age;
    float light = 0;
    for (std::size_t i = 0; i < kGlowSparks; ++i) {
      EXPECT_EQ(s[i].position, first[i].position) << c.age;
      EXPECT_EQ(s[i].shape.z, static_cast<float>(SparkKind::Glint)) << "no confetti";
      EXPECT_EQ(s[i].shape.x, 0) << "no spin";
      light += s[i].color.r;
    }
    // The red of all the glints is summed, so the 0.5 limit applies to the burst as a whole.
    EXPECT_EQ(light > 0.5f, c.bright) << c.age;
  }
  Sparks none{};
  EXPECT_EQ(sparksForBurst({{1, 2, 3}, view::kBurstSeconds, 9, 1}, none, true), 0u);
  EXPECT_EQ(sparksForBurst({{1, 2, 3}, 0.5f, 9, 0}, none, true), 0u);
}

}  // namespace
}  // namespace quarterturn::render
