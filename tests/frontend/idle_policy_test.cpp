// A loop that sleeps when the game looks still must not sleep between a winning turn and the
// win it leads to: the check's verdict is acted on a frame later, and that frame looks still.
#include "frontend/idle_policy.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "frontend/rig_pieces.h"
#include "shipped_game.h"
#include "view/frame_view_builder.h"

namespace quarterturn::testing {
namespace {

TEST(IdlePolicy, DoesNotSleepBeforeAWonTurnShowsItsWin) {
  ShippedGame game;
  ASSERT_TRUE(game.openLevel(2));  // one swipe right from solved
  ASSERT_TRUE(game.keys.press(frontend::PlayKey::Piece1));
  ASSERT_TRUE(game.keys.press(frontend::PlayKey::Right));
  view::FrameView view;
  int quiet = 0;
  for (int tick = 0; tick < 600; ++tick) {
    const int frames = game.stepper.tick(1.0 / 60);
    const std::uint64_t before = view.fingerprint;
    view::buildFrameView(game.engine, game.content.extras, game.keys.selectedPiece(), view);
    const bool changed = view.fingerprint != before;
    quiet = changed ? 0 : quiet + frames;
    frontend::LoopState s;
    s.sceneBusy = view::sceneIsBusy(game.engine, view);
    s.viewChanged = changed;
    s.gesturePending = game.keys.busy();
    s.quietFrames = quiet;
    if (frontend::mayIdle(s)) break;
  }
  const engine::Node* panel = game.engine.findNode("Win Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy()) << "the loop fell asleep before the win was shown";
}

TEST(IdlePolicy, EachReasonToStayAwakeHolds) {
  frontend::LoopState still;
  still.quietFrames = frontend::kQuietFramesBeforeSleep;
  EXPECT_TRUE(frontend::mayIdle(still));
  const auto awake = [&](auto change) {
    frontend::LoopState s = still;
    change(s);
    return !frontend::mayIdle(s);
  };
  EXPECT_TRUE(awake([](auto& s) { s.sceneBusy = true; }));
  EXPECT_TRUE(awake([](auto& s) { s.viewChanged = true; }));
  EXPECT_TRUE(awake([](auto& s) { s.gesturePending = true; }));
  EXPECT_TRUE(awake([](auto& s) { s.pointerHeld = true; }));
  EXPECT_TRUE(awake([](auto& s) { s.inputPending = true; }));
  EXPECT_TRUE(awake([](auto& s) { s.quietFrames = frontend::kQuietFramesBeforeSleep - 1; }));
  // Hidden, the game is paused: nothing to stay awake for.
  EXPECT_FALSE(awake([](auto& s) {
    s.hidden = true;
    s.sceneBusy = true;
  }));
}

}  // namespace
}  // namespace quarterturn::testing
