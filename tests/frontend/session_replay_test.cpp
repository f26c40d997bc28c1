// A session played through the windowed loop's body is recorded, replayed by the headless
// runner, and must print the same trace, line for line.
#include "frontend/session_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "app/game.h"
#include "engine/screen_layout.h"
#include "frontend/frame_stepper.h"
#include "frontend/keyboard_play.h"
#include "frontend/main_button.h"
#include "frontend/rig_pieces.h"
#include "sim/number_text.h"
#include "sim/script_runner.h"

namespace quarterturn::frontend {
namespace {

// The windowed loop's pieces without a platform: the same game, keys and stepper.
struct LiveSession {
  std::ostringstream trace;
  app::Game game{app::GameOptions{}, trace};
  KeyboardPlay keys{game.engine(), game.content().extras};
  FrameStepper stepper{game.engine(), keys};
  SessionRecorder recorder{game.engine(), app::GameOptions{}.seed};

  // Display frames of uneven length, as a real display delivers them.
  void play(int displayFrames) {
    static constexpr double kJitter[] = {1.0 / 60, 1.0 / 144, 1.0 / 30, 0.021, 0.3, 1.0 / 60};
    for (std::size_t i = 0; i < static_cast<std::size_t>(displayFrames); ++i)
      stepper.tick(kJitter[i % std::size(kJitter)]);
  }
  void click(glm::vec2 at) {
    game.engine().pointerInput().press(at);
    play(2);
    game.engine().pointerInput().release(at);
    play(2);
  }
  glm::vec2 screenOf(const host::Object& piece) {
    return game.engine().scenes().mainCamera()->worldToScreenPoint(piece->position());
  }
};

std::string replay(const std::string& script, glm::vec2 size) {
  std::ostringstream trace;
  app::Game game(app::GameOptions{}, trace);
  game.engine().setScreenSize(size);
  sim::ScriptRunner runner(game.engine(), game.printer(), game.hideShow());
  std::istringstream in(script);
  runner.run(in, "recording");
  return trace.str();
}

TEST(SessionReplayTest, ARecordedSessionReplaysToTheSameTrace) {
  // The game's components claim process-wide instances, so the live game must be gone
  // before the replay's is made.
  auto session = std::make_unique<LiveSession>();
  LiveSession& live = *session;
  const glm::vec2 size{540, 960};
  live.game.engine().setScreenSize(size);
  live.recorder.begin(0);
  live.game.engine().loadNow(0);
  live.play(10);

  // PLAY with the mouse, at an off-centre point that is no whole pixel.
  const engine::UiButton* play = findMainButton(live.game.engine(), live.game.content().extras);
  ASSERT_NE(play, nullptr);
  live.click(play->centre(live.game.engine().screenSize()) + glm::vec2(3.37f, -1.113f));
  live.play(120);
  ASSERT_EQ(live.game.engine().activeBuildIndex(), 1) << live.trace.str();

  // Level 1's tutorial runs its demonstration, then the keys and the mouse play.
  live.play(200);
  live.keys.press(PlayKey::Piece2);
  live.keys.press(PlayKey::Right);
  live.play(40);
  // A mouse swipe on the first piece, a press and release in the same display frame, and a
  // stray click on empty space.
  const std::vector<host::Object> pieces = rigPieces();
  ASSERT_FALSE(pieces.empty());
  const glm::vec2 from = live.screenOf(pieces.front());
  live.game.engine().pointerInput().press(from);
  live.play(1);
  live.game.engine().pointerInput().release(from + glm::vec2(0.4f, 131.71f));
  live.play(40);
  live.game.engine().pointerInput().press({5.5f, 7.25f});
  live.game.engine().pointerInput().release({5.5f, 7.25f});
  live.play(5);

  // Minimised and back, and a resize: later presses are in the new size's pixels.
  live.recorder.hideShow(false);
  live.game.hideShow()(false);
  live.play(30);
  live.recorder.hideShow(true);
  live.game.hideShow()(true);
  live.game.engine().setScreenSize({720, 1280});
  live.recorder.resized({720, 1280});
  live.keys.press(PlayKey::Piece1);
  live.keys.press(PlayKey::Up);
  live.play(60);
  live.keys.press(PlayKey::Left);
  live.play(60);

  const std::string script = live.recorder.script();
  EXPECT_NE(script.find("# args: --seed 1 --size 540x960\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\nsize 720x1280\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\nhide\n"), std::string::npos) << script;
  EXPECT_NE(live.trace.str().find("scene 1 Level1"), std::string::npos) << live.trace.str();
  EXPECT_NE(live.trace.str().find("trigger"), std::string::npos) << live.trace.str();

  EXPECT_NE(live.trace.str().find("active Win Panel true"), std::string::npos) << live.trace.str();
  const std::string trace = live.trace.str();
  session.reset();

  EXPECT_EQ(replay(script, size), trace) << script;
}

TEST(SessionReplayTest, CoordinatesReadBackAsTheSameFloat) {
  const float cases[] = {0.0f,
                         -0.0f,
                         360.0f,
                         0.1f,
                         123.456787f,
                         1.0f / 3.0f,
                         8191.99951f,
                         -4.25e-7f,
                         std::nextafter(540.0f, 541.0f),
                         std::numeric_limits<float>::denorm_min(),
                         1'000'000.0f};
  for (float v : cases) {
    const std::string text = exactCoordinate(v);
    const std::optional<double> back = sim::parseNumber(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(static_cast<float>(*back), v) << text;
    EXPECT_EQ(std::signbit(static_cast<float>(*back)), std::signbit(v)) << text;
  }
}

TEST(SessionReplayTest, NothingBeforeTheSessionBeginsIsKept) {
  std::ostringstream trace;
  app::Game game(app::GameOptions{}, trace);
  SessionRecorder recorder(game.engine(), 7, {"a note"});
  game.engine().pointerInput().press({1, 2});
  recorder.hideShow(false);
  recorder.resized({100, 100});
  game.engine().runFrame();
  game.engine().setScreenSize({300, 400});
  recorder.begin(3);
  game.engine().runFrame();
  game.engine().runFrame();
  EXPECT_EQ(recorder.script(),
            "# args: --seed 7 --size 300x400\n"
            "# A session recorded by quarterturn --record; replay it with\n"
            "#   quarterturn-sim --seed 7 --size 300x400 FILE\n"
            "# a note\n"
            "load 3\n"
            "frames 2\n");
}

// The runner replays sides of 16 to 8192 pixels: a screen beyond them is written as the
// nearest it takes, with a note, so every recording plays.
TEST(SessionReplayTest, ScreensBeyondWhatTheRunnerTakesAreRecordedAsTheNearestItDoes) {
  std::ostringstream trace;
  app::Game game(app::GameOptions{}, trace);
  game.engine().setScreenSize({9000, 12});
  SessionRecorder recorder(game.engine(), 7);
  recorder.begin(0);
  game.engine().runFrame();
  recorder.resized({720, 1280});
  recorder.resized({10, 20000});
  recorder.resized({12, 9000});  // the same size to the runner: no line
  game.engine().runFrame();
  const std::string script = recorder.script();
  EXPECT_EQ(script.substr(0, script.find('\n') + 1), "# args: --seed 7 --size 8192x16\n");
  EXPECT_NE(script.find("# the screen was 9000x12, and the runner takes sides of 16 to 8192 "
                        "pixels: presses here may land elsewhere in the replay\nload 0\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("\nsize 720x1280\n# the screen was 10x20000, and the runner takes "
                        "sides of 16 to 8192 pixels: presses here may land elsewhere in the "
                        "replay\nsize 16x8192\nframes 1\n"),
            std::string::npos)
      << script;
  EXPECT_NO_THROW(replay(script, {8192, 16})) << script;
}

TEST(SessionReplayTest, TheRecorderStopsListeningWhenItGoes) {
  std::ostringstream trace;
  app::Game game(app::GameOptions{}, trace);
  {
    SessionRecorder recorder(game.engine(), 1);
    recorder.begin(0);
  }
  game.engine().pointerInput().press({1, 2});  // must reach no recorder that is gone
  game.engine().runFrame();
  EXPECT_TRUE(game.engine().pointer().wentDown(0));
}

}  // namespace
}  // namespace quarterturn::frontend
