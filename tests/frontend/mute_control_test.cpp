// The on-screen sound switch on the shipped scenes, pressed through the pointer as a finger
// presses it, at the screen shapes the layout must fit.
#include "frontend/mute_control.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "content/code_level.h"
#include "engine/screen_layout.h"
#include "engine/ui_button.h"
#include "frontend/main_button.h"
#include "frontend/shipped_game.h"
#include "frontend/sound_cues.h"
#include "host/presentation.h"
#include "rig/control2.h"
#include "support/gestures.h"

namespace quarterturn::frontend {
namespace {

struct Screen {
  const char* name;
  glm::vec2 size;
};
constexpr std::array kScreens{Screen{"9:21", {1080, 2520}}, Screen{"9:16", {720, 1280}},
                              Screen{"16:9", {1920, 1080}}};
constexpr std::array kScenes{0, 1, 2, 22, 40};

// The shipped game with the switch watched as a windowed loop watches it.
struct SwitchedGame : testing::ShippedGame {
  explicit SwitchedGame(bool mutedByDefault = false, glm::vec2 screen = {720, 1280})
      : mute(std::make_unique<MuteControl>(engine, content.extras, mutedByDefault)) {
    engine.setScreenSize(screen);
    stepper.setAfterFrame([this] {
      if (mute) mute->afterFrame();
    });
  }
  void load(int buildIndex) {
    ASSERT_TRUE(engine.loadNow(buildIndex));
    if (mute) mute->afterFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      keys.beforeFrame();
      engine.runFrame();
      if (mute) mute->afterFrame();
    }
  }
  glm::vec2 releasePoint(glm::vec2 at) { return mute ? mute->releasePoint(at) : at; }
  // Press at `at`, hold, and release `by` further on, as the window hands a mouse's drag over.
  void drag(glm::vec2 at, glm::vec2 by, int held = 3) { gestures().drag(at, by, held); }
  void tap(glm::vec2 at) { gestures().tap(at); }
  testing::Gestures gestures() {
    return testing::Gestures(
        engine, [this] { frames(1); }, [this](glm::vec2 to) { return releasePoint(to); });
  }

  const engine::UiButton& soundButton() {
    const engine::Node* node = engine.findNode(kSoundButton);
    if (!node) throw std::runtime_error("no sound switch in " + engine.activeSceneName());
    return *node->handle().getComponent<engine::UiButton>();
  }
  glm::vec2 switchAt() { return soundButton().centre(engine.screenSize()); }
  std::string label() {
    return engine.findNode("Sound Label")->handle().getComponent<host::TextLabel>()->text();
  }
  std::map<std::string, int> gameKeys() {
    std::map<std::string, int> out;
    for (const std::string& key : engine.prefs().keys())
      if (key != kMutePref) out[key] = engine.prefs().getInt(key);
    return out;
  }

  std::unique_ptr<MuteControl> mute;
};

TEST(MuteControl, APressOnTheSwitchTogglesTheChoiceAndItsLabelInEveryScene) {
  for (const Screen& screen : kScreens)
    for (const int scene : kScenes) {
      SCOPED_TRACE(std::string(screen.name) + ", scene " + std::to_string(scene));
      SwitchedGame g(false, screen.size);
      g.load(scene);
      g.frames(30);
      const auto before = g.gameKeys();
      EXPECT_EQ(g.label(), MuteControl::kSoundOnLabel);
      EXPECT_FALSE(g.engine.prefs().hasKey(kMutePref)) << "written before the player asked";

      g.tap(g.switchAt());
      EXPECT_TRUE(g.mute->muted());
      EXPECT_EQ(g.engine.prefs().getInt(kMutePref), 1);
      EXPECT_EQ(g.label(), MuteControl::kMutedLabel);

      g.tap(g.switchAt());
      EXPECT_FALSE(g.mute->muted());
      EXPECT_EQ(g.engine.prefs().getInt(kMutePref), 0);
      EXPECT_EQ(g.label(), MuteControl::kSoundOnLabel);
      EXPECT_EQ(g.gameKeys(), before) << "the switch wrote one of the game's keys";
    }
}

TEST(MuteControl, NoPieceLiesUnderTheSwitchSoAPressOnItIsNoTapOnOne) {
  for (const Screen& screen : kScreens) {
    SwitchedGame g(false, screen.size);
    for (const auto& entry : g.engine.sceneList()) {
      SCOPED_TRACE(std::string(screen.name) + ", " + entry.name);
      g.load(entry.buildIndex);
      g.frames(1);
      const host::Camera& camera = *g.engine.scenes().mainCamera();
      const engine::ScreenRect r =
          engine::layOut(g.soundButton().rectOn(screen.size), glm::dvec2(screen.size));
      for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
          const glm::vec2 p(glm::mix(r.min, r.max, glm::dvec2(i / 4.0, j / 4.0)));
          const auto hit = g.engine.physics().raycast(camera.screenPointToRay(p));
          EXPECT_FALSE(hit) << "a press at " << p.x << "," << p.y << " hits a piece";
        }
    }
  }
}

TEST(MuteControl, ADragOffTheSwitchIsNoSwipeOfTheSelectedPiece) {
  // Two guards keep it so: the release is pinned to the press, and a press that hits no
  // piece begins no swipe of the piece selected before, which holds without the pin too. A
  // flick handed in whole (held for no frame) is pinned before the engine takes its press.
  for (const int held : {3, 0})
    for (const bool pinned : {true, false}) {
      SCOPED_TRACE(std::string(pinned ? "release pinned" : "release where the mouse let go") +
                   ", held " + std::to_string(held));
      SwitchedGame g;
      ASSERT_TRUE(g.openLevel(2));
      g.tap(content::screenPositionOf(g.engine, "Cube1"));
      const host::Object selected = control2::instance->ClickedObject;
      ASSERT_TRUE(selected);
      const glm::vec3 start = g.engine.findNode("Cube1")->localEulerAngles();
      if (!pinned) g.mute.reset();

      g.drag(g.switchAt(), {300, 0}, held);
      g.frames(60);
      EXPECT_EQ(control2::instance->ClickedObject, selected);
      EXPECT_EQ(g.engine.findNode("Cube1")->localEulerAngles(), start);
    }
}

TEST(MuteControl, APressAndReleaseHandedInTogetherAreATapThatPinsNoLaterRelease) {
  SwitchedGame g;
  ASSERT_TRUE(g.openLevel(2));
  // Quick clicks arrive whole while a window sleeps: press and release before any frame.
  // The engine takes the release in the frame after the press.
  auto quickTap = [&](glm::vec2 at) {
    g.engine.pointerInput().press(at);
    g.engine.pointerInput().release(g.releasePoint(at));
    g.frames(2);
  };
  quickTap(g.switchAt());
  ASSERT_TRUE(g.mute->muted());

  quickTap(content::screenPositionOf(g.engine, "Cube1"));
  EXPECT_TRUE(g.mute->muted()) << "the second tap landed on the switch again";
  ASSERT_TRUE(control2::instance->ClickedObject);
  EXPECT_EQ(control2::instance->ClickedObject->parent()->parent()->name(), "Cube1");

  const glm::vec3 start = g.engine.findNode("Cube1")->localEulerAngles();
  g.drag(content::screenPositionOf(g.engine, "Cube1"), {150, 0});
  g.frames(60);
  EXPECT_NE(g.engine.findNode("Cube1")->localEulerAngles(), start) << "the swipe after it";
}

TEST(MuteControl, UnderAnOpenPanelTheSwitchIsNotPressed) {
  struct Case {
    Screen screen;
    bool toggles;
  };
  // The level grid covers a 9:16 screen; a taller one leaves the switch showing above it.
  for (const Case& c : {Case{kScreens[1], false}, Case{kScreens[0], true}}) {
    SCOPED_TRACE(c.screen.name);
    SwitchedGame g(false, c.screen.size);
    g.load(0);
    g.frames(30);
    const engine::UiButton* levels = findNamedButton(g.engine, g.content.extras, "Levels");
    ASSERT_TRUE(levels);
    g.tap(levels->centre(g.engine.screenSize()));
    ASSERT_TRUE(g.engine.findNode("Level Grid"));

    g.tap(g.switchAt());
    EXPECT_EQ(g.mute->muted(), c.toggles);
    EXPECT_EQ(g.engine.prefs().hasKey(kMutePref), c.toggles);
    EXPECT_EQ(g.label(), c.toggles ? MuteControl::kMutedLabel : MuteControl::kSoundOnLabel);
    EXPECT_TRUE(g.engine.findNode("Level Grid")) << "the press closed the grid";
  }
}

TEST(MuteControl, ThePlatformsDefaultHoldsUntilThePlayerChoosesAndTheChoiceCrossesLoads) {
  {
    SwitchedGame g(true);
    g.load(0);
    g.frames(30);
    EXPECT_TRUE(g.mute->muted());
    EXPECT_EQ(g.label(), MuteControl::kMutedLabel);
    EXPECT_FALSE(g.engine.prefs().hasKey(kMutePref));

    g.mute->toggle();  // the desktop's M, between frames
    EXPECT_EQ(g.engine.prefs().getInt(kMutePref), 0);
    EXPECT_EQ(g.label(), MuteControl::kSoundOnLabel) << "the label before the next frame";

    g.load(2);
    EXPECT_EQ(g.label(), MuteControl::kSoundOnLabel);
    g.tap(g.switchAt());
    EXPECT_EQ(g.label(), MuteControl::kMutedLabel);
    g.load(0);
    EXPECT_EQ(g.label(), MuteControl::kMutedLabel);
  }
  // A choice kept from an earlier session wins over the default.
  SwitchedGame later(true);
  later.engine.prefs().setInt(kMutePref, 0);
  later.load(0);
  EXPECT_FALSE(later.mute->muted());
  EXPECT_EQ(later.label(), MuteControl::kSoundOnLabel);
  // A kept value that is no choice (the game writes only 0 and 1) leaves the default.
  for (const std::int32_t damaged : {7, -1}) {
    SwitchedGame g(false);
    g.engine.prefs().setInt(kMutePref, damaged);
    g.load(0);
    EXPECT_FALSE(g.mute->muted()) << damaged;
  }
}

TEST(MuteControl, AControlGoneBeforeItsSceneLeavesTheSwitchInert) {
  SwitchedGame g;
  g.load(0);
  g.frames(2);
  g.mute.reset();  // the scene's switch still holds the listener
  g.tap(g.switchAt());
  g.frames(2);
  EXPECT_FALSE(g.engine.prefs().hasKey(kMutePref));
}

}  // namespace
}  // namespace quarterturn::frontend
