// A swipe counts once the turn log has counted it, so the answer comes when the player's
// own turn has been made, not when a demonstration ends.
#include "assist/coach_text.h"

#include "assist/turn_log.h"
#include "flow/levelManager.h"
#include "host/fields.h"
#include "host/presentation.h"

namespace quarterturn::assist {
namespace {

int swipesSoFar() {
  const turnLog* log = turnLog::instance.get();
  return log ? log->swipes() : 0;
}

}  // namespace

const host::TypeInfo& coachText::typeInfo() {
  using T = coachText;
  static const host::TypeInfo info{
      "coachText",
      {host::operation<T, &T::ShowWatch>("ShowWatch"),
       host::operation<T, &T::ShowYourTurn>("ShowYourTurn")},
      {host::field("label", &T::label), host::field("overlay", &T::overlay),
       host::field("watch", &T::watch), host::field("yourTurn", &T::yourTurn),
       host::field("answer", &T::answer)},
      host::factory<T>()};
  return info;
}

void coachText::ShowWatch() {
  waiting_ = false;
  say(watch);
}

void coachText::ShowYourTurn() {
  // Called again by a skip after the demonstrations: the player's turn has already begun.
  if (waiting_) return;
  waiting_ = true;
  swipesBefore_ = swipesSoFar();
  say(yourTurn);
}

void coachText::onUpdate() {
  const levelManager* flow = levelManager::instance.get();
  if (!done_ && flow && flow->isWinner) {
    done_ = true;
    waiting_ = false;
    if (overlay && overlay->activeSelf()) overlay->setActive(false);
    return;
  }
  if (!waiting_ || swipesSoFar() == swipesBefore_) return;
  waiting_ = false;
  say(answer);
}

void coachText::say(const std::string& words) {
  auto* text = label ? label.getComponent<host::TextLabel>() : nullptr;
  if (text) text->setText(words);
}

}  // namespace quarterturn::assist
