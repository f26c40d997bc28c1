// Scored once per visit, in the update after the win, when the winning turn has been counted.
#include "assist/level_score.h"

#include <string>

#include "assist/score_rules.h"
#include "flow/levelManager.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/level_model.h"

namespace quarterturn::assist {
namespace {

void write(const host::Object& object, const std::string& words) {
  if (auto* text = object ? object.getComponent<host::TextLabel>() : nullptr) text->setText(words);
}

}  // namespace

const host::TypeInfo& levelScore::typeInfo() {
  using T = levelScore;
  static const host::TypeInfo info{
      "levelScore",
      {},
      {host::field("par", &T::par), host::field("summary", &T::summary),
       host::field("star1", &T::star1), host::field("star2", &T::star2),
       host::field("star3", &T::star3)},
      host::factory<T>()};
  return info;
}

void levelScore::onUpdate() {
  const levelManager* flow = levelManager::instance.get();
  if (scored_ || !flow || !flow->isWinner) return;
  const LevelModel* model = liveModel();
  scored_ = true;
  // The swipes that stand: one taken back by undo counts for nothing.
  const int swipes = model ? model->swipes() : 0;
  const int level = host().scenes().activeBuildIndex();
  const auto best = bestOf(host().prefs(), level);
  recordWin(host().prefs(), level, swipes);
  recordReached(host().prefs(), level);
  std::string words = "SWIPES " + std::to_string(swipes) + "   PAR " + std::to_string(par);
  if (best && *best < swipes) words += "   BEST " + std::to_string(*best);
  write(summary, words);
  const int stars = starsFor(swipes, par);
  const host::Object* lit[] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i) write(*lit[i], i < stars ? "*" : "");
}

}  // namespace quarterturn::assist
