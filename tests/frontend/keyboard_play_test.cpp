// Keyboard play on code-built levels: choosing pieces, and swipes that go through the pointer.
#include "frontend/keyboard_play.h"

#include <gtest/gtest.h>

#include "frontend/rig_pieces.h"
#include "support/level_fixture.h"

namespace quarterturn::frontend {
namespace {

content::CodeLevelSpec piecesInARow(int count) {
  content::CodeLevelSpec design;
  for (int i = 0; i < count; ++i) design.pieces.push_back({});
  return design;
}

class KeyboardPlayTest : public testing::LevelFixture {
 protected:
  // Frames as a front end runs them: the keyboard's input goes in before each.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // The keyboard's press or release has to be in the pointer queue before `runFrame` takes it,
      // otherwise it would arrive a frame late.
      keys.beforeFrame();
      e.runFrame();
    }
  }
  void open(content::CodeLevelSpec design) {
    load(std::move(design));
    run(2);  // the level's first frame, then the intro's switch that unlocks the pieces
  }
  std::string selected() {
    const host::Object piece = keys.selectedPiece();
    return piece ? piece->name() : "<none>";
  }
  // Goes straight to the pointer without passing through `keys`, so the keyboard has to notice it
  // as a player's own tap. Press and release fall in separate frames.
  void mouseTap(std::string_view piece) {
    e.pointerInput().press(at(piece));
    run(1);
    e.pointerInput().release(at(piece));
    run(1);
  }

  engine::SceneExtras extras;
  // Declared after `extras` because it is constructed from it; members are initialised in the
  // order they are declared.
  KeyboardPlay keys{e, extras};
};

TEST_F(KeyboardPlayTest, TabCyclesThroughThePiecesThereAreAndDigitsPickOne) {
  for (int count : {2, 3, 4}) {
    open(piecesInARow(count));
    // From the second round on, the level before left a piece chosen, so this also checks that a
    // choice does not carry over into a new level.
    EXPECT_EQ(selected(), "<none>") << count << " pieces";
    std::vector<std::string> seen;
    // One press more than there are pieces, to see the wrap: with 3 pieces the presses give Cube1,
    // Cube2, Cube3, Cube1.
    for (int i = 0; i <= count; ++i) {
      EXPECT_TRUE(keys.press(PlayKey::NextPiece));
      seen.push_back(selected());
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= count; ++i) expected.push_back("Cube" + std::to_string(i));
    expected.push_back("Cube1");  // and round again
    EXPECT_EQ(seen, expected) << count << " pieces";

    const PlayKey digits[] = {PlayKey::Piece1, PlayKey::Piece2, PlayKey::Piece3, PlayKey::Piece4};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(keys.press(digits[i]), i < count) << count << " pieces, key " << i + 1;
      // A digit without a piece is refused and leaves the choice alone. With 2 pieces, keys 3 and
      // 4 return false and Cube2, chosen by key 2, stays.
      EXPECT_EQ(selected(), "Cube" + std::to_string(std::min(i + 1, count)));
    }
  }
}

TEST_F(KeyboardPlayTest, AKeySwipeTurnsThePieceExactlyAsAMouseSwipeDoes) {
  struct Case {
    PlayKey key;
    glm::vec2 mouse;
  };
  const Case cases[] = {{PlayKey::Right, {150, 0}},
                        {PlayKey::Left, {-150, 0}},
                        {PlayKey::Up, {0, 150}},
                        {PlayKey::Down, {0, -150}}};
  for (const Case& c : cases) {
    open(testing::twoPieces());
    swipe("Cube2", c.mouse, KeyboardPlay::kSwipeHeldFrames);
    run(20);
    const glm::vec3 byMouse = euler("Cube2");
    // The last log line is compared as well as the angles, so the two swipes must agree in what
    // they report and not just in how the piece ends up.
    const std::string checkByMouse = log().back();

    // Loaded afresh so that the key's swipe starts from the same unturned pieces as the mouse's.
    open(testing::twoPieces());
    ASSERT_TRUE(keys.press(PlayKey::Piece2));
    ASSERT_TRUE(keys.press(c.key));
    // A key's gesture takes three frames (press, held, release), which leaves the same 20 frames
    // after it that the mouse swipe was given.
    run(23);
    // Without this, two swipes that both did nothing would compare equal and pass.
    EXPECT_NE(byMouse, glm::vec3(0, 0, 0)) << "the mouse's swipe turned Cube2";
    EXPECT_EQ(euler("Cube1"), glm::vec3(0, 0, 0));
    EXPECT_EQ(euler("Cube2"), byMouse);
    EXPECT_EQ(log().back(), checkByMouse);
    EXPECT_EQ(selected(), "Cube2");
  }
}

TEST_F(KeyboardPlayTest, ASwipeWithNothingChosenTurnsTheFirstPiece) {
  open(testing::twoPieces());
  ASSERT_TRUE(keys.press(PlayKey::Up));
  run(20);
  EXPECT_NE(euler("Cube1"), glm::vec3(0, 0, 0));
  EXPECT_EQ(euler("Cube2"), glm::vec3(0, 0, 0));
}

TEST_F(KeyboardPlayTest, ARealTapDropsTheKeysChoice) {
  open(piecesInARow(3));
  keys.press(PlayKey::Piece3);
  mouseTap("Cube1");
  EXPECT_EQ(selected(), "Cube1");
  // With the keys' choice dropped, the selection is again the piece last tapped.
  EXPECT_EQ(tappedPiece(), keys.selectedPiece());
  // The keys' own press does not count as a tap: the choice stays.
  keys.press(PlayKey::Piece2);
  keys.press(PlayKey::Right);
  run(20);
  EXPECT_EQ(selected(), "Cube2");
  EXPECT_EQ(euler("Cube1"), glm::vec3(0, 0, 0));
  EXPECT_NE(euler("Cube2"), glm::vec3(0, 0, 0));
  EXPECT_EQ(euler("Cube3"), glm::vec3(0, 0, 0));
}

TEST_F(KeyboardPlayTest, KeysDuringAGestureAreRefusedButChoosingStillWorks) {
  open(testing::twoPieces());
  ASSERT_TRUE(keys.press(PlayKey::Right));
  EXPECT_TRUE(keys.busy());
  EXPECT_FALSE(keys.press(PlayKey::Left));
  EXPECT_FALSE(keys.press(PlayKey::MainButton));
  // Choosing a piece sends nothing through the pointer, so it cannot disturb the gesture under
  // way.
  EXPECT_TRUE(keys.press(PlayKey::Piece2));
  run(3);  // press, held, release
  EXPECT_FALSE(keys.busy());
  EXPECT_TRUE(keys.press(PlayKey::Left));
}

TEST_F(KeyboardPlayTest, WithoutALevelThereIsNothingToChooseOrTurn) {
  run(1);
  EXPECT_EQ(selected(), "<none>");
  EXPECT_TRUE(rigPieces().empty());
  for (PlayKey k : {PlayKey::NextPiece, PlayKey::Piece1, PlayKey::Right, PlayKey::MainButton})
    EXPECT_FALSE(keys.press(k));
  // A refused key must leave no gesture queued behind it.
  EXPECT_FALSE(keys.busy());
}

}  // namespace
}  // namespace quarterturn::frontend
