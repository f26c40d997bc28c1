// Swipe classification: speed, length and angle thresholds, the switches and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

enum class Turn { None, Right, Left, Top, Bottom };

// Where a piece that starts unturned ends after each move.
glm::vec3 endAfter(Turn t) {
  switch (t) {
    case Turn::Right:
      return {0, 270, 0};  // about world down
    case Turn::Left:
      return {0, 90, 0};  // about world up
    case Turn::Top:
      return {90, 0, 0};  // about world right
    case Turn::Bottom:
      return {270, 0, 0};
    case Turn::None:
      break;
  }
  return {0, 0, 0};
}

glm::vec2 polar(float length, float degrees) {
  const float r = degrees * glm::pi<float>() / 180;
  return {length * std::cos(r), length * std::sin(r)};
}

// A time step of 1/16 s keeps every game time exact in binary.
class Swipes : public testing::LevelFixture {
 protected:
  Swipes() : LevelFixture(1.0 / 16.0) {}
  void SetUp() override {
    load(testing::twoPieces());
    frames(1);
  }
  void expectEnd(std::string_view piece, Turn t, const std::string& what) {
    frames(12);
    const glm::vec3 got = euler(piece), want = endAfter(t);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], want[a], 1e-3) << what << " axis " << a;
  }
};

struct SwipeCase {
  const char* what;
  glm::vec2 offset;
  int heldFrames;  // of 1/16 s
  Turn expected;
};

TEST_F(Swipes, Classification) {
  const SwipeCase cases[] = {
      {"right", {100, 0}, 2, Turn::Right},
      {"left", {-100, 0}, 2, Turn::Left},
      {"up", {0, 100}, 2, Turn::Top},
      {"down", {0, -100}, 2, Turn::Bottom},
      {"exactly 5 px is too short", {5, 0}, 1, Turn::None},
      {"just over 5 px", {5.01f, 0}, 1, Turn::Right},
      {"exactly 50 px/s is too slow", {50, 0}, 16, Turn::None},
      {"just over 50 px/s", {50.5f, 0}, 16, Turn::Right},
      {"29 degrees off horizontal", polar(100, 29), 2, Turn::Right},
      {"29 degrees off, leftwards", polar(100, 151), 2, Turn::Left},
      {"31 degrees off horizontal, 59 off vertical", polar(100, 31), 2, Turn::None},
      {"45 degrees", polar(100, 45), 2, Turn::None},
      {"29 degrees off vertical", polar(100, 61), 2, Turn::Top},
      {"29 degrees off downwards", polar(100, -119), 2, Turn::Bottom},
  };
  for (const auto& c : cases) {
    load(testing::twoPieces());
    frames(1);
    swipe("Cube1", c.offset, c.heldFrames);
    expectEnd("Cube1", c.expected, c.what);
  }
}

TEST_F(Swipes, APressAndReleaseHandedInTogetherStillTurn) {
  // A quick flick reaches the engine whole between two frames; the release is taken in the
  // frame after the press, so the swipe has its length and a duration of one frame.
  const glm::vec2 from = at("Cube1");
  e.pointerInput().press(from);
  e.pointerInput().release(from + glm::vec2(100, 0));
  frames(1);
  EXPECT_NEAR(euler("Cube1").y, 0, 1e-6) << "only the press is taken in the first frame";
  expectEnd("Cube1", Turn::Right, "handed in together");
}

TEST_F(Swipes, RecognitionOffIgnoresPressesAndReleases) {
  levelManager::instance->disableControll();
  swipe("Cube1", {100, 0});
  expectEnd("Cube1", Turn::None, "switched off");

  // A press made while off is not recorded: the release after switching on is measured
  // from the last recorded press, here none, so from (0, 0) at time 0.
  const glm::vec2 from = at("Cube1");
  e.pointerInput().press(from);
  frames(1);
  levelManager::instance->enableControll();
  levelManager::instance->enableControll();  // twice leaves it on
  e.pointerInput().release(from + glm::vec2(0, 0.5f));
  frames(1);
  // From (0, 0) to the piece on the left half of a portrait screen is up and a bit right.
  const glm::vec2 end = from + glm::vec2(0, 0.5f);
  ASSERT_GT(std::atan2(end.y, end.x) * 180 / glm::pi<float>(), 60);
  expectEnd("Cube1", Turn::Top, "measured from (0, 0)");
}

TEST_F(Swipes, MoveFlagOffDropsEveryMove) {
  SwipeDetector::instance->isControllActive = false;
  for (glm::vec2 offset : {glm::vec2(100, 0), glm::vec2(0, 100)}) swipe("Cube1", offset);
  expectEnd("Cube1", Turn::None, "move flag off");
}

TEST_F(Swipes, GuardsOnNameAndTag) {
  load({"ConditionLevel1", {{{}, "Plane", "Untagged"}, {{}, "", "CenterCubes"}}});
  frames(1);
  for (glm::vec2 offset : {glm::vec2(100, 0), glm::vec2(0, 100), glm::vec2(0, -100)}) {
    swipe("Plane", offset);
    frames(12);
  }
  expectEnd("Plane", Turn::None, "Plane never turns");
  swipe("Cube2", {0, 100});
  expectEnd("Cube2", Turn::None, "CenterCubes ignores up");
  swipe("Cube2", {0, -100});
  expectEnd("Cube2", Turn::None, "CenterCubes ignores down");
  swipe("Cube2", {-100, 0});
  expectEnd("Cube2", Turn::Left, "CenterCubes turns left");
}

}  // namespace
}  // namespace quarterturn
