// The Euler convention pieces are judged by, and its immunity to float noise.
#include "engine/euler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

// Builds the rotations with glm alone, without rotationFromEulerDegrees, so the table below checks
// eulerDegrees against an independent source. angleAxis needs a unit axis, hence the normalize; a
// zero axis would give NaN.
glm::dquat turn(double degrees, glm::dvec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

struct EulerCase {
  const char* what;
  glm::dquat rotation;
  glm::vec3 expected;
};

TEST(Euler, ReadsTheConventionOfTheLevels) {
  // Products apply from right to left, so y * x * z turns about z first. A half turn about x reads
  // {0, 180, 180} because those two half turns together are the same rotation. With x at 90, y and
  // z turn about one line, so z reads 0 and y takes the whole turn: a z turn of 90 comes out as y
  // = -90, which wraps to 270.
  const EulerCase cases[] = {
      {"identity", glm::dquat(1, 0, 0, 0), {0, 0, 0}},
      {"flip about world x", turn(180, {1, 0, 0}), {0, 180, 180}},
      {"a quarter turn back about y reads 270", turn(-90, {0, 1, 0}), {0, 270, 0}},
      {"a quarter turn about z", turn(90, {0, 0, 1}), {0, 0, 90}},
      {"gimbal lock up: all the turn in y", turn(90, {1, 0, 0}), {90, 0, 0}},
      {"gimbal lock down", turn(-90, {1, 0, 0}), {270, 0, 0}},
      {"gimbal lock with a y turn", turn(90, {0, 1, 0}) * turn(90, {1, 0, 0}), {90, 90, 0}},
      {"gimbal lock with a z turn folds into y",
       turn(90, {1, 0, 0}) * turn(90, {0, 0, 1}),
       {90, 270, 0}},
      {"y then x then z",
       turn(90, {0, 1, 0}) * turn(30, {1, 0, 0}) * turn(180, {0, 0, 1}),
       {30, 90, 180}},
  };
  for (const auto& c : cases) {
    const glm::vec3 got = eulerDegrees(c.rotation);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], c.expected[a], 1e-4) << c.what << " axis " << a;
  }
}

TEST(Euler, RoundTripsThroughAngles) {
  const glm::dvec3 angles[] = {{10, 20, 30}, {-45, 300, 10}, {89, 180, 270}, {0, 359, 1}};
  for (const auto& a : angles) {
    const glm::dquat q = rotationFromEulerDegrees(a);
    const glm::dquat back = rotationFromEulerDegrees(glm::dvec3(eulerDegrees(q)));
    // Compares rotations, not angles: -45 comes back as 315, and q and -q are the same rotation,
    // so the dot product may be near 1 or near -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0, 1e-6);
  }
}

TEST(Euler, WrapsIntoZeroUpTo360) {
  EXPECT_EQ(wrapDegrees(-90), 270.0f);
  EXPECT_EQ(wrapDegrees(-1e-12), 0.0f);  // a hair below 0 is not 360
  EXPECT_EQ(wrapDegrees(-0.0), 0.0f);
  // -0.0 equals 0.0, so the comparison above would pass for either; only the sign bit tells them
  // apart.
  EXPECT_FALSE(std::signbit(wrapDegrees(-0.0)));
  EXPECT_EQ(wrapDegrees(720), 0.0f);
  EXPECT_NEAR(wrapDegrees(-0.4), 359.6f, 1e-4);  // really off still reads off
}

// Any sequence of whole quarter turns, made of the small steps moves really use, about
// pivots that move, reads only 0, 90, 180 and 270 on every axis.
TEST(Euler, QuarterTurnSequencesReadWholeQuarters) {
  Engine e;
  Node& piece = e.createObject("piece");
  Node& pivot = e.createObject("pivot");
  std::mt19937 rng(7);
  const glm::vec3 axes[] = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
  const float stepChoices[] = {9, 6, 7.5f, 30};
  for (int turnIndex = 0; turnIndex < 4000; ++turnIndex) {
    const glm::vec3 axis = axes[rng() % 5];
    const float step = stepChoices[rng() % 4];
    pivot.setPosition(glm::vec3(static_cast<float>(rng() % 5), 0, 0));
    // Each step divides 90 exactly (10, 15, 12 or 3 steps), so the loop makes one whole quarter
    // turn. A step that did not divide 90 would overshoot and leave the piece askew for the turns
    // after it, since it is never reset.
    for (float c = 0; c < 90 / step; c += 1) piece.rotateAround(pivot.position(), axis, step);
    const glm::vec3 a = piece.localEulerAngles();
    for (int k = 0; k < 3; ++k) {
      const double r = std::nearbyint(static_cast<double>(a[k]));
      // The reading is rounded first, so 90.3 passes, but 359.6 rounds to 360 and fails.
      ASSERT_TRUE(r == 0 || r == 90 || r == 180 || r == 270)
          << "turn " << turnIndex << " axis " << k << " reads " << a[k];
    }
  }
}

}  // namespace
}  // namespace quarterturn::engine
