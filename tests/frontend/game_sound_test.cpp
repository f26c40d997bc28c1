// What reaches a platform's output after each frame, on the shipped scenes, pressed through
// the pointer as a finger presses them.
#include "frontend/game_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/code_level.h"
#include "engine/ui_button.h"
#include "frontend/main_button.h"
#include "frontend/shipped_game.h"
#include "support/gestures.h"

namespace quarterturn::frontend {
namespace {

// Every call in order: "muted", "unmuted" or the cue played.
struct Recorded final : CueOutput {
  void play(audio::Cue cue) override {
    static constexpr const char* kNames[] = {"tap", "turn", "diamond", "win"};
    calls.emplace_back(kNames[static_cast<int>(cue)]);
  }
  void setMuted(bool muted) override { calls.emplace_back(muted ? "muted" : "unmuted"); }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

struct SoundedGame : testing::ShippedGame {
  explicit SoundedGame(CueOutput* output) : sound(engine, content.extras, false, output) {
    engine.setScreenSize({720, 1280});
    stepper.setAfterFrame([this] { sound.afterFrame(); });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      keys.beforeFrame();
      engine.runFrame();
      sound.afterFrame();
    }
  }
  void tap(glm::vec2 at) {
    testing::Gestures(
        engine, [this] { frames(1); },
        [this](glm::vec2 to) { return sound.mute().releasePoint(to); })
        .tap(at);
  }
  glm::vec2 switchAt() {
    const auto* button = engine.findNode(kSoundButton)->handle().getComponent<engine::UiButton>();
    return button->centre(engine.screenSize());
  }

  GameSound sound;
};

TEST(GameSound, TheSwitchIsObeyedBeforeTheTapThatPressedItSounds) {
  Recorded out;
  SoundedGame g(&out);
  ASSERT_TRUE(g.openLevel(2));
  out.take();

  g.tap(g.switchAt());
  EXPECT_EQ(out.take(), (std::vector<std::string>{"muted", "tap"})) << "muting ticks no more";
  g.tap(g.switchAt());
  EXPECT_EQ(out.take(), (std::vector<std::string>{"unmuted", "tap"})) << "unmuting ticks";

  g.sound.toggleMute();  // the mute key
  EXPECT_EQ(out.take(), (std::vector<std::string>{"muted"}));
  g.tap(content::screenPositionOf(g.engine, "Cube1"));
  EXPECT_EQ(out.take(), (std::vector<std::string>{"muted", "tap"}));
}

TEST(GameSound, WithoutAnOutputTheSwitchStillWorks) {
  SoundedGame g(nullptr);
  ASSERT_TRUE(g.openLevel(2));
  g.tap(g.switchAt());
  EXPECT_TRUE(g.sound.mute().muted());
  g.sound.toggleMute();
  EXPECT_FALSE(g.sound.mute().muted());
}

}  // namespace
}  // namespace quarterturn::frontend
