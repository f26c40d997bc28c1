// Enter presses the screen's main action, H and U the level's HINT and UNDO, all through the
// pointer, on the shipped scenes.
#include "frontend/main_button.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/code_level.h"
#include "engine/inspect.h"
#include "flow/levelManager.h"
#include "frontend/shipped_game.h"
#include "host/presentation.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace quarterturn::frontend {
namespace {

TEST(MainButton, APanelsFirstButtonWinsOverLooseButtonsBeforeIt) {
  engine::Engine e;
  engine::SceneExtras extras;
  auto button = [&](const char* name, engine::Node* parent) -> engine::UiButton& {
    return e.createObject(name, parent).add<engine::UiButton>();
  };
  // Created before the panel, so a search that simply took the first button in creation order
  // would return this one.
  const engine::UiButton& loose = button("Loose", nullptr);
  engine::Node& panel = e.createObject("Panel");
  engine::Node& row = e.createObject("Row", &panel);  // buttons may sit deeper in a panel
  engine::UiButton& main = button("Main", &row);
  const engine::UiButton& second = button("Second", &row);
  engine::SceneLoadResult tables;
  engine::UiElement panelLook;
  panelLook.kind = engine::UiKind::Panel;
  // What makes the node a panel is this entry in the scene's tables, not a component on the node.
  // Without it `Main` would be one more loose button.
  tables.ui.push_back({panel.handle(), panelLook});
  extras.absorb(std::move(tables));

  EXPECT_EQ(findMainButton(e, extras), &main);
  // From here each step takes away the current answer to reveal the next: a disabled button is
  // passed over for its neighbour, an inactive panel takes its buttons with it, and with the loose
  // button gone too the result is null.
  main.setEnabled(false);
  EXPECT_EQ(findMainButton(e, extras), &second);
  panel.setActive(false);
  EXPECT_EQ(findMainButton(e, extras), &loose);
  e.findNode("Loose")->setActive(false);
  EXPECT_EQ(findMainButton(e, extras), nullptr);
}

// Looks at direct children only and returns the text of the first label found, or an empty string
// if there is none.
std::string labelOf(const engine::UiButton& button) {
  for (const engine::Node* child : engine::nodeOf(button.object())->children())
    if (const auto* text = child->handle().getComponent<host::TextLabel>()) return text->text();
  return "";
}

TEST(MainButton, EnterOnTheMenuPressesPlay) {
  testing::ShippedGame g;
  g.engine.loadNow(0);
  g.engine.runFrame();
  const engine::UiButton* main = findMainButton(g.engine, g.content.extras);
  ASSERT_TRUE(main);
  EXPECT_EQ(labelOf(*main), "PLAY");

  // The key press merely starts a gesture; the scene changes during the frames that `playUntil`
  // runs.
  ASSERT_TRUE(g.keys.press(PlayKey::MainButton));
  EXPECT_TRUE(g.playUntil([&] { return g.engine.activeBuildIndex() != 0; }));
  EXPECT_EQ(g.engine.activeSceneName(), "Level1");
}

PlayKey keyFor(tools::Swipe s) {
  switch (s) {
    case tools::Swipe::Right:
      return PlayKey::Right;
    case tools::Swipe::Left:
      return PlayKey::Left;
    case tools::Swipe::Up:
      return PlayKey::Up;
    case tools::Swipe::Down:
      return PlayKey::Down;
  }
  // Reached only by a value outside the four enumerators; it gives the function a return on that
  // path.
  return PlayKey::Right;
}

TEST(MainButton, ALevelSolvedWithKeysThenEnterOnTheWinPanelPressesNext) {
  testing::ShippedGame g;
  ASSERT_TRUE(g.openLevel(2));
  // Reads the rules of the level that is loaded now, so the level must be opened first.
  const auto level = tools::liveRules();
  ASSERT_TRUE(level);
  const tools::SolverResult solution = tools::solveLevel(*level);
  ASSERT_TRUE(solution.plan && !solution.plan->empty());

  // The solver counts pieces from zero, so piece 0 is `Piece1`. The table covers levels of up to
  // four pieces.
  const PlayKey pieces[] = {PlayKey::Piece1, PlayKey::Piece2, PlayKey::Piece3, PlayKey::Piece4};
  for (const tools::SolverMove& m : *solution.plan) {
    ASSERT_TRUE(g.keys.press(pieces[m.piece]));
    ASSERT_TRUE(g.keys.press(keyFor(m.swipe)));
    // Waits for the gesture to end and for the routines to finish before the next move, since a
    // swipe key pressed during a gesture is refused.
    ASSERT_TRUE(
        g.playUntil([&] { return !g.keys.busy() && g.engine.routines().runningRoutines() == 0; }));
  }
  const levelManager& flow = *levelManager::instance;
  // The panel is not up as soon as the last turn ends, and until it is, the main button would not
  // be NEXT.
  ASSERT_TRUE(g.playUntil([&] { return flow.winPanel && flow.winPanel->activeSelf(); }));
  const engine::UiButton* main = findMainButton(g.engine, g.content.extras);
  ASSERT_TRUE(main);
  EXPECT_EQ(labelOf(*main), "NEXT");

  ASSERT_TRUE(g.keys.press(PlayKey::MainButton));
  EXPECT_TRUE(g.playUntil([&] { return g.engine.activeBuildIndex() != 2; }));
  EXPECT_EQ(g.engine.activeBuildIndex(), 3);  // Next, not Restart
}

// Listens to every button of the scene as it is now, as a front end can, and names the one
// the engine's hit test takes a press for by its label.
class ButtonWatch {
 public:
  // Hears only the buttons that exist at construction, under the labels they have then. The
  // listeners capture `this`, so the watch must not move and must outlive any later click on those
  // buttons.
  explicit ButtonWatch(engine::Engine& e) {
    for (const auto& node : e.nodes())
      if (auto* b = node->destroyed() ? nullptr : node->handle().getComponent<engine::UiButton>())
        b->onClick.addListener([this, label = labelOf(*b)] { pressed_.push_back(label); });
  }
  const std::vector<std::string>& pressed() const { return pressed_; }

 private:
  std::vector<std::string> pressed_;
};

enum class Screen { Menu, LevelGrid, Tutorial, Level, Paused, Won };

// A failed ASSERT returns from this function alone, so the caller has to check for a fatal failure
// before going on.
void arrange(testing::ShippedGame& g, Screen screen) {
  switch (screen) {
    case Screen::Menu:
    case Screen::LevelGrid:
      g.engine.loadNow(0);
      g.engine.runFrame();
      if (screen == Screen::LevelGrid) {
        const engine::UiButton* levels = findNamedButton(g.engine, g.content.extras, "Levels");
        ASSERT_TRUE(levels);
        // The position is worked out before the press, and press and release are queued together,
        // so one frame takes the whole click.
        const glm::vec2 at = levels->centre(g.engine.screenSize());
        g.engine.pointerInput().press(at);
        g.engine.pointerInput().release(at);
        g.engine.runFrame();
        ASSERT_TRUE(g.engine.findNode("Level Grid"));
      }
      return;
    case Screen::Tutorial:
      ASSERT_TRUE(g.openLevel(1));
      ASSERT_TRUE(g.engine.findNode("Tutorial Overlay"));
      return;
    case Screen::Level:
    case Screen::Paused:
    case Screen::Won:
      ASSERT_TRUE(g.openLevel(2));
      if (screen == Screen::Paused) {
        const engine::UiButton* menu = findNamedButton(g.engine, g.content.extras, "Menu Button");
        ASSERT_TRUE(menu);
        const glm::vec2 at = menu->centre(g.engine.screenSize());
        g.engine.pointerInput().press(at);
        g.engine.pointerInput().release(at);
        g.engine.runFrame();
        ASSERT_TRUE(g.engine.findNode("Level Menu"));
      }
      if (screen == Screen::Won) {
        const levelManager& flow = *levelManager::instance;
        g.engine.pointerInput().press(content::screenPositionOf(g.engine, "Cube1"));
        // The press gets a frame of its own before the release 150 pixels to the right, so that
        // the pair reads as a swipe. The release is then taken by the frames `playUntil` runs.
        g.engine.runFrame();
        g.engine.pointerInput().release(content::screenPositionOf(g.engine, "Cube1") +
                                        glm::vec2(150, 0));  // level 2's one winning swipe
        ASSERT_TRUE(g.playUntil([&] { return flow.winPanel && flow.winPanel->activeSelf(); }));
      }
      return;
  }
}

TEST(KeysPressButtons, EachKeyPressesWhatAPlayerExpectsOnEachScreen) {
  const std::optional<std::string> none;
  struct Case {
    Screen screen;
    const char* name;
    PlayKey key;
    // Empty means that `press` must return false and that no button may be clicked.
    std::optional<std::string> pressed;  // the label of the button the press lands on
  };
  const Case cases[] = {
      {Screen::Menu, "menu", PlayKey::MainButton, "PLAY"},
      {Screen::Menu, "menu", PlayKey::Hint, none},
      {Screen::Menu, "menu", PlayKey::Undo, none},
      {Screen::LevelGrid, "level grid", PlayKey::MainButton, "BACK"},
      {Screen::LevelGrid, "level grid", PlayKey::Undo, none},
      // The tutorial's SKIP is its main action; UNDO and HINT, listed before it, are not.
      {Screen::Tutorial, "tutorial", PlayKey::MainButton, "SKIP"},
      {Screen::Tutorial, "tutorial", PlayKey::Hint, "HINT 10 $"},
      {Screen::Tutorial, "tutorial", PlayKey::Undo, "UNDO"},
      // A level in play has no main action: Enter never stands for a side button.
      {Screen::Level, "level 2", PlayKey::MainButton, none},
      {Screen::Level, "level 2", PlayKey::Hint, "HINT 10 $"},
      {Screen::Level, "level 2", PlayKey::Undo, "UNDO"},
      // MENU's panel holds the level: its first button is RESUME, and UNDO and HINT, dimmed
      // under it, are out of reach.
      {Screen::Paused, "level menu", PlayKey::MainButton, "RESUME"},
      {Screen::Paused, "level menu", PlayKey::Undo, none},
      {Screen::Paused, "level menu", PlayKey::Hint, none},
      {Screen::Won, "win panel", PlayKey::MainButton, "NEXT"},
      // The win dims the controls at the foot: the keys no longer reach them.
      {Screen::Won, "win panel", PlayKey::Undo, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that a level won or a menu opened in one does not reach the
    // next.
    testing::ShippedGame g;
    arrange(g, c.screen);
    // Going on with a half-arranged screen would only add misleading failures, so the test stops
    // at the first one.
    if (::testing::Test::HasFatalFailure()) return;
    // Built after `arrange`, so it hears the buttons of a menu just opened and does not record the
    // clicks that opened it.
    const ButtonWatch watch(g.engine);

    EXPECT_EQ(g.keys.press(c.key), c.pressed.has_value());
    ASSERT_TRUE(g.playUntil([&] { return !g.keys.busy(); }));
    // One frame past the end of the gesture, so that a click arriving just after the release is
    // counted too.
    g.engine.runFrame();
    // Compares the whole list, so a second click, or a click on another button, fails as surely as
    // a missing one.
    EXPECT_EQ(watch.pressed(),
              c.pressed ? std::vector<std::string>{*c.pressed} : std::vector<std::string>{});
  }
}

TEST(KeysPressButtons, UTakesBackATurnMadeWithTheKeys) {
  testing::ShippedGame g;
  ASSERT_TRUE(g.openLevel(2));
  const engine::Node& piece = *g.engine.findNode("Cube1");
  // A copy, since the piece's own angles change as it turns.
  const glm::vec3 start = piece.localEulerAngles();
  // Both parts are needed: the gesture ends before the turn it starts does, and the turn still
  // runs as a routine after the keys are free.
  auto resting = [&] { return !g.keys.busy() && g.engine.routines().runningRoutines() == 0; };

  ASSERT_TRUE(g.keys.press(PlayKey::Piece1));
  // Down is not the swipe that wins level 2, so the level stays in play and UNDO stays within
  // reach.
  ASSERT_TRUE(g.keys.press(PlayKey::Down));
  ASSERT_TRUE(g.playUntil(resting));
  // Without this the last check would also pass if the piece had never turned.
  ASSERT_NE(piece.localEulerAngles(), start);
  g.engine.runFrame();  // the turn log learns of the rest in the frame after it

  ASSERT_TRUE(g.keys.press(PlayKey::Undo));
  EXPECT_FALSE(g.keys.press(PlayKey::Undo)) << "a second press while the first is under way";
  ASSERT_TRUE(g.playUntil(resting));
  // Compared exactly: undoing has to restore the starting angles themselves, not angles close to
  // them.
  EXPECT_EQ(piece.localEulerAngles(), start);
}

}  // namespace
}  // namespace quarterturn::frontend
