// Enter presses the visible panel's main button, through the pointer, on the shipped scenes.
#include "frontend/main_button.h"

#include <gtest/gtest.h>

#include "engine/inspect.h"
#include "flow/levelManager.h"
#include "frontend/shipped_game.h"
#include "host/presentation.h"
#include "tools/level_solver.h"
#include "tools/live_level.h"

namespace quarterturn::frontend {
namespace {

TEST(MainButton, APanelsFirstButtonWinsOverLooseButtonsBeforeIt) {
  engine::Engine e;
  engine::SceneExtras extras;
  auto button = [&](const char* name, engine::Node* parent) -> engine::UiButton& {
    return e.createObject(name, parent).add<engine::UiButton>();
  };
  const engine::UiButton& loose = button("Loose", nullptr);
  engine::Node& panel = e.createObject("Panel");
  engine::Node& row = e.createObject("Row", &panel);  // buttons may sit deeper in a panel
  engine::UiButton& main = button("Main", &row);
  const engine::UiButton& second = button("Second", &row);
  engine::SceneLoadResult tables;
  engine::UiElement panelLook;
  panelLook.kind = engine::UiKind::Panel;
  tables.ui.push_back({panel.handle(), panelLook});
  extras.absorb(std::move(tables));

  EXPECT_EQ(findMainButton(e, extras), &main);
  main.setEnabled(false);
  EXPECT_EQ(findMainButton(e, extras), &second);
  panel.setActive(false);
  EXPECT_EQ(findMainButton(e, extras), &loose);
  e.findNode("Loose")->setActive(false);
  EXPECT_EQ(findMainButton(e, extras), nullptr);
}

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
  return PlayKey::Right;
}

TEST(MainButton, ALevelSolvedWithKeysThenEnterOnTheWinPanelPressesNext) {
  testing::ShippedGame g;
  ASSERT_TRUE(g.openLevel(2));
  const auto level = tools::readLiveLevel(g.engine);
  ASSERT_TRUE(level);
  const tools::SolverResult solution = tools::solveLevel(*level);
  ASSERT_TRUE(solution.plan && !solution.plan->empty());

  const PlayKey pieces[] = {PlayKey::Piece1, PlayKey::Piece2, PlayKey::Piece3, PlayKey::Piece4};
  for (const tools::SolverMove& m : *solution.plan) {
    ASSERT_TRUE(g.keys.press(pieces[m.piece]));
    ASSERT_TRUE(g.keys.press(keyFor(m.swipe)));
    ASSERT_TRUE(
        g.playUntil([&] { return !g.keys.busy() && g.engine.routines().runningRoutines() == 0; }));
  }
  const levelManager& flow = *levelManager::instance;
  ASSERT_TRUE(g.playUntil([&] { return flow.winPanel && flow.winPanel->activeSelf(); }));
  const engine::UiButton* main = findMainButton(g.engine, g.content.extras);
  ASSERT_TRUE(main);
  EXPECT_EQ(labelOf(*main), "NEXT");

  ASSERT_TRUE(g.keys.press(PlayKey::MainButton));
  EXPECT_TRUE(g.playUntil([&] { return g.engine.activeBuildIndex() != 2; }));
  EXPECT_EQ(g.engine.activeBuildIndex(), 3);  // Next, not Restart
}

}  // namespace
}  // namespace quarterturn::frontend
