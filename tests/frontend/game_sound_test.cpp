// What reaches a platform's output after each frame, on the shipped scenes, pressed through
// the pointer as a finger presses them.
#include "frontend/game_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Every call in order: "muted", "unmuted", the cue played or the buzz felt.
struct Recorded final : CueOutput, BuzzOutput {
  void play(audio::Cue cue) override {
    // Indexed by the cue's numeric value, so the order here must follow the enumerators of
    // `audio::Cue`, and a cue beyond the fourth needs a name added.
    static constexpr const char* kNames[] = {"tap", "turn", "diamond", "win"};
    calls.emplace_back(kNames[static_cast<int>(cue)]);
  }
  void setMuted(bool muted) override { calls.emplace_back(muted ? "muted" : "unmuted"); }
  void buzz(Buzz b) override { calls.emplace_back(b == Buzz::Win ? "buzz win" : "buzz turn"); }
  // Hands over the calls so far and leaves the list empty, so an expectation sees just what
  // happened since the previous take.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

struct SoundedGame : testing::ShippedGame {
  // One recorder serves as both cue and buzz output, which keeps sounds and buzzes in a single
  // ordered list.
  explicit SoundedGame(Recorded* output) : sound(engine, content.extras, false, output, output) {
    engine.setScreenSize({720, 1280});
    // Frames run by the stepper report to the sound through this hook, while `frames` below runs
    // the engine directly and makes the same call itself. The hook captures `this`, so the struct
    // must stay where it was built.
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
  // Needs a loaded scene that contains the `kSoundButton` node.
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
  // Drops whatever was sent while the level opened.
  out.take();

  g.tap(g.switchAt());
  EXPECT_EQ(out.take(), (std::vector<std::string>{"muted", "tap"})) << "muting ticks no more";
  g.tap(g.switchAt());
  EXPECT_EQ(out.take(), (std::vector<std::string>{"unmuted", "tap"})) << "unmuting ticks";

  g.sound.toggleMute();  // the mute key
  EXPECT_EQ(out.take(), (std::vector<std::string>{"muted"}));
  g.tap(content::screenPositionOf(g.engine, "Cube1"));
  // The switch's state is sent again ahead of the cue, although `toggleMute` has already sent it.
  EXPECT_EQ(out.take(), (std::vector<std::string>{"muted", "tap"}));
}

// Level 3 is won by Cube2 left, then up.
TEST(GameSound, ATurnIsFeltAsItEndsAndTheWinAsAPatternUnlessMuted) {
  for (const bool muted : {false, true}) {
    Recorded out;
    SoundedGame g(&out);
    ASSERT_TRUE(g.openLevel(3));
    if (muted) g.sound.toggleMute();
    out.take();
    testing::Gestures swipes(g.engine, [&g] { g.frames(1); });
    const auto swipe = [&](Swipe s) {
      swipes.drag(content::screenPositionOf(g.engine, "Cube2"), testing::swipeOffset(s), 2);
    };
    swipe(Swipe::Left);
    // Lets the turn finish, so its cue and buzz land in this take and not in the next one.
    g.frames(90);
    auto calls = out.take();
    // Muting does not hold cues back: they still reach the output, each after the state that
    // silences it. The buzz has no such state, so it must not be sent at all.
    if (muted)
      EXPECT_EQ(calls, (std::vector<std::string>{"muted", "tap", "muted", "turn"}));
    else
      EXPECT_EQ(calls,
                (std::vector<std::string>{"unmuted", "tap", "unmuted", "turn", "buzz turn"}));
    swipe(Swipe::Up);
    g.frames(400);  // the win panel comes after the level's own win sequence
    calls = out.take();
    // The second swipe is judged by its buzzes alone, and the win cue is looked for separately, so
    // other sounds of the win sequence may come in between.
    std::vector<std::string> felt;
    for (const std::string& c : calls)
      if (c.starts_with("buzz")) felt.push_back(c);
    const std::vector<std::string> expected =
        muted ? std::vector<std::string>{} : std::vector<std::string>{"buzz turn", "buzz win"};
    EXPECT_EQ(felt, expected) << (muted ? "muted" : "sound on");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "win"), calls.end())
        << ::testing::PrintToString(calls);
  }
}

TEST(GameSound, WithoutAnOutputTheSwitchStillWorks) {
  // A null `Recorded*` converts to a null pointer for both output interfaces, so neither sounds
  // nor buzzes have anywhere to go.
  SoundedGame g(nullptr);
  ASSERT_TRUE(g.openLevel(2));
  // The tap mutes and the toggle unmutes, which shows that both work on the same state.
  g.tap(g.switchAt());
  EXPECT_TRUE(g.sound.mute().muted());
  g.sound.toggleMute();
  EXPECT_FALSE(g.sound.mute().muted());
}

}  // namespace
}  // namespace quarterturn::frontend
