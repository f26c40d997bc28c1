// Every action goes through pointer input; the solver only decides which swipes to make.
#include "sim/autoplay.h"

#include <functional>

#include "engine/inspect.h"
#include "engine/ui_button.h"
#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "rig/level_model.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"
#include "wallet/scoreManager.h"

namespace quarterturn::sim {
namespace {

// Drives the running engine through levels by stepping its frames and feeding it pointer presses
// and releases. Player holds the steps: reach a level from the menu, wait until its pieces accept
// input, solve it, swipe the plan move by move, then leave by a button on the win panel. Each step
// returns false after writing its reason, and the callers stop at the first false. Every wait is
// bounded in frames, so a stuck game ends the run instead of hanging it.
constexpr int kPatience = 1200;  // frames to wait for anything before giving up
constexpr float kSwipeLength = 150;

class Player {
 public:
  Player(engine::Engine& e, std::ostream& out) : e_(e), out_(out) {}

  // Tests the condition before each frame, so one that already holds costs no frame. After 1200
  // failed tests it reports what it was waiting for.
  bool waitFor(const std::function<bool()>& ready, const char* what) {
    for (int i = 0; i < kPatience; ++i) {
      if (ready()) return true;
      e_.runFrame();
    }
    out_ << "autoplay: gave up waiting for " << what << " in " << e_.activeSceneName() << '\n';
    return false;
  }

  // Press and release each get a frame of their own, so the game sees the pointer down before it
  // goes up.
  void tap(glm::vec2 at) {
    e_.pointerInput().press(at);
    e_.runFrame();
    e_.pointerInput().release(at);
    e_.runFrame();
  }

  // Looks at direct children only and passes over a child of the right name that has no UiButton.
  // True means the tap was made, not that the button did anything.
  bool pressButton(const engine::Node* parent, const char* name) {
    for (const engine::Node* child : parent ? parent->children() : std::vector<engine::Node*>{})
      if (child->name() == name)
        if (auto* b = child->handle().getComponent<engine::UiButton>()) {
          tap(b->centre(e_.screenSize()));
          return true;
        }
    out_ << "autoplay: no button '" << name << "' in " << e_.activeSceneName() << '\n';
    return false;
  }

  // Starts at the piece's current place on screen, so it has to be called once the previous turn
  // is over. The pointer covers the whole distance in one jump at the release.
  void swipe(const host::Object& piece, tools::Swipe direction) {
    const glm::vec2 from = e_.scenes().mainCamera()->worldToScreenPoint(piece->position());
    const glm::vec2 by = direction == tools::Swipe::Right  ? glm::vec2(kSwipeLength, 0)
                         : direction == tools::Swipe::Left ? glm::vec2(-kSwipeLength, 0)
                         : direction == tools::Swipe::Up   ? glm::vec2(0, kSwipeLength)
                                                           : glm::vec2(0, -kSwipeLength);
    e_.pointerInput().press(from);
    e_.runFrame();
    e_.runFrame();
    e_.pointerInput().release(from + by);
    e_.runFrame();
  }

  // `leave` is the win panel's button that goes on: a level's NEXT, the day's MENU.
  bool playLevel(const char* leave = "Next") {
    // A scene just loaded has not had its first frame, in which recognition goes off until
    // the level's intro switches it on; wait for that, not for the state before it.
    e_.runFrame();
    if (!waitFor(
            [] {
              const SwipeDetector* rig = SwipeDetector::instance.get();
              return rig && rig->enabled() && rig->isControllActive;
            },
            "the pieces to unlock"))
      return false;
    const auto level = tools::liveRules();
    if (!level) {
      out_ << "autoplay: " << e_.activeSceneName() << " has no playable rig\n";
      return false;
    }
    const tools::SolverResult solution = tools::solveLevel(*level);
    // An absent plan means no solution was found; a plan with no moves would pass and go straight
    // to waiting for the win panel.
    if (!solution.plan) {
      out_ << "autoplay: " << level->scene << " cannot be won\n";
      return false;
    }
    const LevelModel& model = *liveModel();
    std::size_t swipes = 0;
    for (const tools::SolverMove& m : *solution.plan) {
      swipe(model.pieces.at(m.piece).object, m.swipe);
      ++swipes;
      // The next swipe aims at where its piece is at that moment, so all running routines must
      // finish first.
      if (!waitFor([&] { return e_.routines().runningRoutines() == 0; }, "a turn to end"))
        return false;
    }
    levelManager& flow = *levelManager::instance;
    if (!waitFor([&] { return flow.winPanel && flow.winPanel->activeSelf(); }, "the win panel"))
      return false;
    const engine::Node* label = e_.findNode("Level Number");
    const auto* text = label ? label->handle().getComponent<host::TextLabel>() : nullptr;
    out_ << e_.activeBuildIndex() << ' ' << e_.activeSceneName() << " par " << solution.plan->size()
         << " swipes " << swipes << " diamonds "
         << (scoreManager::Instance ? scoreManager::Instance->Diamond : 0) << " label \""
         << (text ? text->text() : "") << "\"\n";
    // Taken before the press because the scene change destroys flow. The handle can still be asked
    // whether its object lives, and its death is the sign that the old scene is gone.
    const host::Object left = flow.object();
    if (!pressButton(engine::nodeOf(flow.winPanel), leave)) return false;
    return waitFor([&] { return !left.alive(); }, "the next scene");
  }

  bool openDaily() {
    e_.loadNow(0);
    e_.runFrame();
    if (!pressButton(e_.findNode("Menu"), "Daily")) return false;
    // The menu is build index 0, so any other index means the tap opened a scene.
    return waitFor([&] { return e_.activeBuildIndex() != 0; }, "the day's puzzle");
  }

  bool leaveMenu() {
    e_.loadNow(0);
    e_.runFrame();
    const engine::Node* menu = e_.findNode("Menu");
    if (!pressButton(menu, "Next")) return false;
    return waitFor([&] { return e_.activeBuildIndex() != 0; }, "the first level");
  }

 private:
  engine::Engine& e_;
  std::ostream& out_;
};

}  // namespace

bool autoplayDaily(engine::Engine& engine, const std::string& date, std::ostream& out) {
  // Must come before the menu's button is pressed, so that the puzzle opened is the one for
  // `date`.
  engine.gameClock().fixToday(date);
  Player player(engine, out);
  return player.openDaily() && player.playLevel("Win Menu");
}

bool autoplay(engine::Engine& engine, int levels, std::ostream& out) {
  Player player(engine, out);
  if (!player.leaveMenu()) return false;
  // playLevel ends with the next scene loaded, which is the level the next round plays. With
  // `levels` 0 the run only leaves the menu and succeeds.
  for (int i = 0; i < levels; ++i)
    if (!player.playLevel()) return false;
  return true;
}

}  // namespace quarterturn::sim
