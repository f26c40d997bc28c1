// The level manager: its instance, recognition switches and the win sequence. Progression
// and the save file live in progression.cpp and save_game.cpp.
#include "flow/levelManager.h"

#include "host/fields.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
#include "services/gaManager.h"
#include "wallet/scoreManager.h"

namespace quarterturn {

const host::TypeInfo& levelManager::typeInfo() {
  using T = levelManager;
  static const host::TypeInfo info{
      "levelManager",
      {host::operation<T, &T::enableControll>("enableControll"),
       host::operation<T, &T::disableControll>("disableControll"),
       host::operation<T, &T::tle9L7efla>("tle9L7efla"),
       host::operation<T, &T::tle9L7eflaChelal>("tle9L7eflaChelal"),
       host::operation<T, &T::levelsAndConfirmed>("levelsAndConfirmed"),
       host::operation<T, &T::restart>("restart"), host::operation<T, &T::Next>("Next"),
       host::operation<T, &T::Play>("Play"),
       host::operationWithInt<T, &T::LevelUpdate>("LevelUpdate"),
       host::operation<T, &T::saveGame>("saveGame"), host::operation<T, &T::loadGame>("loadGame"),
       host::operation<T, &T::Continue>("Continue")},
      {host::field("Cube1", &T::Cube1), host::field("Cube2", &T::Cube2),
       host::field("_2CubeAnime", &T::_2CubeAnime), host::field("L7efla", &T::L7efla),
       host::field("L7eflaChelal1", &T::L7eflaChelal1),
       host::field("L7eflaChelal2", &T::L7eflaChelal2), host::field("winPanel", &T::winPanel),
       host::field("level", &T::level), host::field("ownWin", &T::ownWin)},
      host::factory<T>()};
  return info;
}

namespace {

void setRecognition(bool on) {
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig) return;
  if (auto* component = rig->object().getComponent<SwipeDetector>()) component->setEnabled(on);
}

// Sets a flag when it goes out of scope, however the scope is left.
class SetOnExit {
 public:
  explicit SetOnExit(bool& flag) : flag_(flag) {}
  ~SetOnExit() { flag_ = true; }
  SetOnExit(const SetOnExit&) = delete;
  SetOnExit& operator=(const SetOnExit&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void levelManager::enableControll() {
  setRecognition(true);
}
void levelManager::disableControll() {
  setRecognition(false);
}

void levelManager::onUpdate() {
  if (!isWinner || winLock || ownWin) return;
  // The sequence runs once per visit even if a step fails on the way: a second run would
  // pay the diamonds and report the completion again in the next frame.
  SetOnExit lockWhenDone(winLock);
  scoreManager& wallet = *scoreManager::Instance;
  wallet.addDiamond();
  wallet.AnimateUiDiamond();
  gaManager::instance->gaEndLevel();
  host().log().write("You Win");
  Cube1->setTrigger("Win");
  Cube2->setTrigger("Win");
  level = host().scenes().activeBuildIndex() + 1;
  // A level replayed from the level select keeps the place reached (not in endless mode).
  if (replaying && host().prefs().getInt("isEnd") != 1) level = furthestSaved(level);
  try {
    saveGame();
  } catch (const std::exception& e) {
    // A save that cannot be written must not stop the panel that leads on.
    host().log().write(std::string("saveGame failed: ") + e.what());
  }
  if (_2CubeAnime) _2CubeAnime->setTrigger("Win");
  host().scheduler().callLater(*this, "tle9L7efla", 0.8f);
  host().scheduler().callLater(*this, "tle9L7eflaChelal", 1.0f);
  winPanel->setActive(true);
}

void levelManager::tle9L7efla() {
  L7efla->play(true);
  L7efla->setEmissionRate(10);
}

void levelManager::tle9L7eflaChelal() {
  L7eflaChelal1->play(true);
  L7eflaChelal2->play(true);
}

}  // namespace quarterturn
