// Scored once per visit, in the update after the win, when the winning turn has been counted.
#include "daily/daily_win.h"

#include <string>

#include "assist/score_rules.h"
#include "daily/daily_puzzle.h"
#include "flow/levelManager.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/level_model.h"
#include "wallet/scoreManager.h"

namespace quarterturn::daily {
namespace {

void write(const host::Object& object, const std::string& words) {
  if (auto* text = object ? object.getComponent<host::TextLabel>() : nullptr) text->setText(words);
}

}  // namespace

const host::TypeInfo& dailyWin::typeInfo() {
  using T = dailyWin;
  static const host::TypeInfo info{
      "dailyWin",
      {host::operation<T, &T::Share>("Share")},
      {host::field("panel", &T::panel), host::field("summary", &T::summary),
       host::field("star1", &T::star1), host::field("star2", &T::star2),
       host::field("star3", &T::star3), host::field("shareLabel", &T::shareLabel),
       host::field("puzzle", &T::puzzle)},
      host::factory<T>()};
  return info;
}

void dailyWin::onUpdate() {
  const levelManager* flow = levelManager::instance.get();
  if (!done_ && flow && flow->isWinner) {
    done_ = true;
    won();
  }
  if (!sharing_) return;
  // The platform may answer frames later; SHARE says what became of the text once it has.
  switch (host().share().lastResult()) {
    case host::ShareResult::None:
    case host::ShareResult::Pending:
      return;
    case host::ShareResult::Shared:
      write(shareLabel, "SHARED");
      break;
    case host::ShareResult::Copied:
      write(shareLabel, "COPIED");
      break;
    case host::ShareResult::Cancelled:
      write(shareLabel, "SHARE");
      break;
    case host::ShareResult::Failed:
      write(shareLabel, "NOT SHARED");
      break;
  }
  sharing_ = false;
}

void dailyWin::won() {
  if (!puzzle || !puzzle->level()) return;
  const LevelModel* model = liveModel();
  // The swipes that stand: one taken back by undo counts for nothing.
  const int swipes = model ? model->swipes() : 0;
  const int par = puzzle->level()->par();
  result_ = DayResult{assist::starsFor(swipes, par), swipes, par};
  date_ = puzzle->date();
  host::Prefs& prefs = host().prefs();
  // A day pays once, however often it is solved.
  if (recordWin(prefs, date_, *result_)) {
    if (scoreManager* wallet = scoreManager::Instance.get()) {
      wallet->addDiamond();
      wallet->AnimateUiDiamond();
    }
  }
  if (model)
    for (const ModelPiece& p : model->pieces)
      if (auto* animator = p.object ? p.object.getComponent<host::Animator>() : nullptr)
        animator->setTrigger("Win");
  std::string words = "SWIPES ";
  words += std::to_string(swipes);
  words += "   PAR ";
  words += std::to_string(par);
  words += "   STREAK ";
  words += std::to_string(streak(prefs, date_));
  write(summary, words);
  const host::Object* lit[] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i) write(*lit[i], i < result_->stars ? "*" : "");
  if (panel) panel->setActive(true);
}

void dailyWin::Share() {
  if (!result_) return;
  sharing_ = true;
  host().share().share(shareText(date_, *result_));
}

}  // namespace quarterturn::daily
