// Which level comes next: normal progression by build index up to 40, then endless mode
// with random levels 2 to 38 and a counter, kept in the preference store.
#include <string>

#include "flow/levelManager.h"
#include "flow/progression.h"
#include "host/host.h"
#include "wallet/scoreManager.h"

namespace quarterturn {
namespace {

constexpr int kFirstRandomLevel = 2;
constexpr int kRandomLevelsEnd = 39;  // exclusive: 39 and 40 are never drawn

bool endless(const host::Prefs& prefs) {
  return prefs.getInt("isEnd") == 1;
}

}  // namespace

void levelManager::onCreate() {
  if (!instance) instance = host::Ref<levelManager>(*this);
  replaying = replayRequested != 0 && replayRequested == host().scenes().activeBuildIndex();
  replayRequested = 0;
  host::Prefs& prefs = host().prefs();
  if (!endless(prefs)) return;
  const host::Object label = host().scenes().find("Level Number");
  if (auto* text = label ? label.getComponent<host::TextLabel>() : nullptr)
    text->setText("LEVEL " + std::to_string(prefs.getInt("indexLevel")));
}

void levelManager::onStart() {
  disableControll();
  levelsAndConfirmed();
  host::Prefs& prefs = host().prefs();
  if (prefs.getInt("firstLunch") == 0) {
    prefs.setInt("firstLunch", 1);
    prefs.setInt("indexLevel", 1);
    prefs.setInt("isEnd", 0);
  }
}

void levelManager::levelsAndConfirmed() {
  if (host().scenes().activeBuildIndex() != kLastLevel) return;
  host().prefs().setInt("isEnd", 1);
  host().prefs().setInt("indexLevel", kLastLevel);
}

void levelManager::restart() {
  if (replaying) replayRequested = host().scenes().activeBuildIndex();
  host().scenes().load(host().scenes().activeBuildIndex());
}

void levelManager::replay(host::Scenes& scenes, int buildIndex) {
  replayRequested = buildIndex;
  scenes.load(buildIndex);
}

void levelManager::loadRandomLevel() {
  host().scenes().load(host().random().range(kFirstRandomLevel, kRandomLevelsEnd));
  host::Prefs& prefs = host().prefs();
  prefs.setInt("indexLevel", prefs.getInt("indexLevel") + 1);
}

void levelManager::Next() {
  levelsAndConfirmed();
  host::Prefs& prefs = host().prefs();
  host().log().write(std::to_string(prefs.getInt("isEnd")));
  prefs.setInt("currentLevel", 0);
  if (endless(prefs)) return loadRandomLevel();
  host::Scenes& scenes = host().scenes();
  scenes.load(scenes.activeBuildIndex() + 1);
  // The load takes effect after this frame, so this is still the scene being left.
  prefs.setInt("currentLevel", scenes.activeBuildIndex() + 1);
}

void levelManager::Play() {
  // Play is bound in scenes that hold a wallet; without one there is no count to reload.
  if (scoreManager* wallet = scoreManager::Instance.get()) wallet->loadDiamond();
  levelsAndConfirmed();
  host::Prefs& prefs = host().prefs();
  host().log().write(std::to_string(prefs.getInt("isEnd")));
  if (endless(prefs)) return loadRandomLevel();
  const std::int32_t resume = prefs.getInt("currentLevel");
  host::Scenes& scenes = host().scenes();
  // Past the last level lies the day's puzzle, which only DAILY opens: no place to resume.
  scenes.load(resume >= 1 && resume <= kLastLevel ? resume : scenes.activeBuildIndex() + 1);
}

void levelManager::LevelUpdate(int levelnumber) {
  level = levelnumber;
}

}  // namespace quarterturn
