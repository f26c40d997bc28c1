// A quarter turn takes the same game time whatever the display's refresh rate.
#include <gtest/gtest.h>

#include "frontend/shipped_game.h"

namespace quarterturn::frontend {
namespace {

struct Turn {
  long engineFrames = 0;
  double gameSeconds = 0;
  double realSeconds = 0;
  glm::vec3 endEuler{0};
};

// One swipe on a shipped level, displayed at `hz`; measured until the check after the turn.
Turn turnAt(double hz) {
  testing::ShippedGame g;
  EXPECT_TRUE(g.openLevel(2));
  const std::size_t checks = g.engine.logSink().lines().size();
  const long frame = g.engine.frame();
  const double time = g.engine.gameClock().now();
  Turn t;
  EXPECT_TRUE(g.keys.press(PlayKey::Right));
  const bool ended = g.playUntil(
      [&] {
        if (g.engine.logSink().lines().size() > checks) return true;
        t.realSeconds += 1 / hz;  // one more display frame shown
        return false;
      },
      hz);
  EXPECT_TRUE(ended) << hz << " Hz";
  t.engineFrames = g.engine.frame() - frame;
  t.gameSeconds = g.engine.gameClock().now() - time;
  t.endEuler = g.engine.findNode("Cube1")->localEulerAngles();
  return t;
}

TEST(TurnCadence, AQuarterTurnTakesTheSameGameTimeAt60HzAnd144Hz) {
  const Turn at60 = turnAt(60);
  const Turn at144 = turnAt(144);
  EXPECT_GE(at60.engineFrames, 10);  // a stepped turn of 9 degree steps, not a jump
  EXPECT_EQ(at144.engineFrames, at60.engineFrames);
  EXPECT_DOUBLE_EQ(at144.gameSeconds, at60.gameSeconds);
  EXPECT_EQ(at144.endEuler, at60.endEuler);
  // And the player waits as long in real time, to within one display frame.
  EXPECT_NEAR(at144.realSeconds, at60.realSeconds, 1.0 / 60);
}

}  // namespace
}  // namespace quarterturn::frontend
