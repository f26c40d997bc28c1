// The fixed step at the display rates players have, under jitter, and after stalls.
#include "frontend/fixed_step_clock.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quarterturn::frontend {
namespace {

constexpr double kStep = FixedStepClock::kStep;

struct Cadence {
  const char* name;
  double hz;
  int calls;
  int expectedFrames;  // over all calls
  int mostInOneCall;
};

TEST(FixedStepClock, KeepsGameTimeToRealTimeAtEveryRefreshRate) {
  const Cadence cadences[] = {
      {"60 Hz", 60, 600, 600, 1},
      {"144 Hz", 144, 1440, 600, 1},
      {"30 Hz", 30, 300, 600, 2},
      {"120 Hz", 120, 1200, 600, 1},
  };
  for (const Cadence& c : cadences) {
    FixedStepClock clock;
    int total = 0, most = 0;
    for (int i = 0; i < c.calls; ++i) {
      const int n = clock.advance(1.0 / c.hz);
      total += n;
      most = std::max(most, n);
    }
    EXPECT_EQ(total, c.expectedFrames) << c.name;
    EXPECT_EQ(most, c.mostInOneCall) << c.name;
  }
}

TEST(FixedStepClock, ExactlyOneFramePerCallAt60HzEvenWhenTimestampsJitter) {
  // Vsync'd frames arrive on a grid, each measured a little early or late: the error of one
  // interval is undone by the next.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> late(-0.2 * kStep, 0.2 * kStep);
  FixedStepClock clock;
  double previous = 0;
  for (int i = 1; i <= 1000; ++i) {
    const double now = i * kStep + late(rng);
    ASSERT_EQ(clock.advance(now - previous), 1) << "display frame " << i;
    previous = now;
  }
}

TEST(FixedStepClock, IrregularFramesStillAddUpToRealTime) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> interval(0.002, 0.05);
  FixedStepClock clock;
  double real = 0;
  long total = 0;
  for (int i = 0; i < 5000; ++i) {
    const double dt = interval(rng);
    real += dt;
    total += clock.advance(dt);
    ASSERT_NEAR(static_cast<double>(total) * kStep, real, kStep) << "after " << real << " s";
  }
}

TEST(FixedStepClock, AStallCatchesUpAQuarterSecondAndDropsTheRest) {
  FixedStepClock clock;
  EXPECT_EQ(clock.advance(1.0 / 60), 1);
  EXPECT_EQ(clock.advance(5.0), 15);
  // Then it is back in step, owing nothing.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.advance(1.0 / 60), 1);
}

TEST(FixedStepClock, ResetForgetsTimeBankedBeforeASleep) {
  FixedStepClock clock;
  EXPECT_EQ(clock.advance(0.5 * kStep), 1);  // the bank starts half full
  EXPECT_EQ(clock.advance(0.9 * kStep), 0);  // 0.9 steps now banked
  clock.reset();
  EXPECT_EQ(clock.advance(0.4 * kStep), 0);
  EXPECT_EQ(clock.advance(kStep), 1);
}

TEST(FixedStepClock, SaysHowLongALoopMayWaitForTheNextFrame) {
  FixedStepClock clock;
  EXPECT_DOUBLE_EQ(clock.secondsToNextStep(), kStep / 2);
  EXPECT_EQ(clock.advance(0.3 * kStep), 0);
  EXPECT_NEAR(clock.secondsToNextStep(), 0.2 * kStep, 1e-12);
  EXPECT_EQ(clock.advance(clock.secondsToNextStep()), 1);
}

TEST(FixedStepClock, TimeThatGoesBackwardsOrIsNotANumberAddsNothing) {
  FixedStepClock clock;
  for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(clock.advance(dt), 0) << dt;
  EXPECT_EQ(clock.advance(kStep), 1);
}

}  // namespace
}  // namespace quarterturn::frontend
