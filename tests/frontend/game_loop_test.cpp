// The shared loop as a platform drives it: events in, engine frames at the fixed step, a
// picture when one is owed, sleep when nothing moves. What the engine was handed is read
// from a session recording, which sees the pointer queue exactly as the next frame takes it.
#include "frontend/game_loop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game.h"
#include "frontend/main_button.h"
#include "frontend/session_recorder.h"

namespace quarterturn::frontend {
namespace {

struct CountingPlatform final : Platform {
  bool draw(const view::FrameView&) override {
    ++draws;
    return whole;
  }
  bool whole = true;  // false: the frame was drawn only in part
  int draws = 0;
};

class GameLoopTest : public ::testing::Test {
 protected:
  GameLoopTest() {
    loop.handle(Event::resize({540, 960}));
    loop.start();
  }

  long frame() { return game.engine().frame(); }
  // One display frame `seconds` after the last one; how many engine frames it ran.
  long tick(double seconds = 1.0 / 60) {
    const long before = frame();
    now += seconds;
    loop.handle(Event::time(now));
    return frame() - before;
  }
  // Display frames until the loop may sleep; false if it never does.
  bool untilIdle(int patience = 2000) {
    for (int i = 0; i < patience && !loop.idle(); ++i) tick();
    return loop.idle();
  }
  glm::vec2 playButton() {
    const engine::UiButton* play = findMainButton(game.engine(), game.content().extras);
    return play ? play->centre(game.engine().screenSize()) : glm::vec2(-1);
  }
  // The recording's lines after its header and first load.
  std::string recorded() {
    const std::string script = recorder.script();
    return script.substr(script.find("load 0\n") + 7);
  }

  std::ostringstream trace;
  app::Game game{app::GameOptions{}, trace};
  SessionRecorder recorder{game.engine(), 1};
  CountingPlatform platform;
  GameLoop loop{game, platform, {nullptr, &recorder}};
  double now = 100;
};

TEST_F(GameLoopTest, TimeRunsWholeFixedStepsAndTimeAwayIsNotOwed) {
  EXPECT_EQ(tick(), 0);  // the first Time only starts the clock
  EXPECT_EQ(tick(0.04), 2);
  EXPECT_EQ(tick(0.001), 0);  // what is not yet a whole step waits
  EXPECT_EQ(tick(0.001), 1);
  EXPECT_EQ(tick(10), 15);  // a stall catches up a quarter of a second at most

  EXPECT_FALSE(loop.handle(Event::shown(false)));
  EXPECT_EQ(tick(), 0);
  EXPECT_TRUE(loop.idle());
  loop.handle(Event::shown(false));  // said twice, recorded once
  EXPECT_EQ(tick(30), 0);
  EXPECT_TRUE(loop.handle(Event::shown(true)));
  EXPECT_EQ(tick(30), 0);  // the time hidden is not owed
  EXPECT_EQ(tick(), 1);

  ASSERT_TRUE(untilIdle());
  EXPECT_EQ(tick(30), 0);  // nor the time asleep
  EXPECT_EQ(tick(), 1);
  EXPECT_EQ(recorded().rfind("frames 18\nhide\nshow\nframes ", 0), 0u) << recorded();
}

TEST_F(GameLoopTest, ItSleepsWhenNothingMovesAndInputOrTheSwitchWakesIt) {
  ASSERT_TRUE(untilIdle()) << "the menu never came to rest";
  const int drawn = platform.draws;

  // A finger held still keeps the frames running: a swipe is judged by its speed.
  EXPECT_TRUE(loop.handle(Event::pointerDown({5, 5})));
  EXPECT_FALSE(loop.handle(Event::pointerDown({6, 6})));  // already down: no second press
  for (int i = 0; i < 60; ++i) tick();
  EXPECT_FALSE(loop.idle());
  loop.handle(Event::pointerUp({5, 5}));
  ASSERT_TRUE(untilIdle());

  // The mute key flips the switch and redraws its label, though nothing else moves.
  EXPECT_FALSE(loop.muted());
  EXPECT_TRUE(loop.handle(Event::keyPressed(PlayKey::Mute)));
  EXPECT_TRUE(loop.muted());
  tick();
  EXPECT_EQ(platform.draws, drawn + 1);
  EXPECT_EQ(game.engine().prefs().getInt(kMutePref), 1);
}

// The page's first frames may be its backdrop alone while programs compile: the loop keeps
// drawing, though nothing changes, until a frame is drawn whole.
TEST_F(GameLoopTest, AFrameDrawnInPartIsDrawnAgainUntilItIsWhole) {
  ASSERT_TRUE(untilIdle());
  platform.whole = false;
  loop.handle(Event::keyPressed(PlayKey::Mute));  // something to draw
  const int drawn = platform.draws;
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(platform.draws, drawn + 5);
  EXPECT_FALSE(loop.idle());
  platform.whole = true;
  ASSERT_TRUE(untilIdle());
  const int whole = platform.draws;
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(platform.draws, whole);
}

TEST_F(GameLoopTest, APressDuringAKeyGestureIsDroppedWithItsRelease) {
  tick();
  tick();
  const glm::vec2 play = playButton();
  ASSERT_GE(play.x, 0);
  loop.handle(Event::keyPressed(PlayKey::MainButton));  // press, two frames held, release
  tick();
  loop.handle(Event::pointerDown({5, 5}));
  loop.handle(Event::pointerUp({5, 5}));
  for (int i = 0; i < 3; ++i) tick();
  const std::string gesture = recorded();
  EXPECT_EQ(gesture.find("press 5"), std::string::npos) << gesture;
  EXPECT_EQ(gesture.find("release 5"), std::string::npos) << gesture;
  EXPECT_NE(gesture.find("press "), std::string::npos) << gesture;

  // And the other way: while a finger is down, keys make no gesture.
  for (int i = 0; i < 120; ++i) tick();
  loop.handle(Event::pointerDown({7, 7}));
  loop.handle(Event::keyPressed(PlayKey::Right));
  loop.handle(Event::keyPressed(PlayKey::MainButton));
  for (int i = 0; i < 5; ++i) tick();
  loop.handle(Event::pointerUp({8, 8}));
  tick();
  const std::string all = recorded();
  EXPECT_EQ(all.substr(all.find("press 7")), "press 7 7\nframes 5\nrelease 8 8\nframes 1\n");
  std::size_t presses = 0;
  for (std::size_t at = all.find("press "); at != std::string::npos;
       at = all.find("press ", at + 1))
    ++presses;
  EXPECT_EQ(presses, 2u) << all;  // the key's tap on PLAY, then the finger's
}

TEST_F(GameLoopTest, NothingIsDrawnWhileTheContextIsLostAndAllOfItAfter) {
  tick();
  const int drawn = platform.draws;
  EXPECT_GT(drawn, 0);
  loop.drawingLost();
  loop.handle(Event::resize({600, 900}));
  for (int i = 0; i < 30; ++i) tick();
  EXPECT_EQ(platform.draws, drawn);
  loop.drawingBack();
  loop.wake();
  tick();
  EXPECT_EQ(platform.draws, drawn + 1);

  // An empty drawable (minimised, no room on the page) keeps the last layout.
  loop.handle(Event::resize({0, 0}));
  EXPECT_EQ(game.engine().screenSize(), glm::vec2(600, 900));
}

}  // namespace
}  // namespace quarterturn::frontend
