// The move is the first swipe of a shortest plan from the arrangement on screen, found by the
// same search as the level solver's, and the wallet's own operations take the price. Where
// the arrow goes on the screen is the frame view's to work out: only it knows where every
// piece, the goal and the controls are drawn on this screen.
#include "assist/hint.h"

#include <string>

#include "assist/turn_log.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
#include "rig/level_model.h"
#include "tools/level_rules.h"
#include "wallet/scoreManager.h"

namespace quarterturn::assist {
namespace {

constexpr float kMessageSeconds = 2.5f;
// Long enough to read a short line, short enough to be gone before the next try. The words
// fit the narrow column of a phone turned sideways.
constexpr float kTipSeconds = 1.5f;

}  // namespace

const host::TypeInfo& hint::typeInfo() {
  using T = hint;
  static const host::TypeInfo info{
      "hint",
      {host::operation<T, &T::Hint>("Hint"), host::operation<T, &T::clearMessage>("clearMessage")},
      {host::field("price", &T::price), host::field("arrow", &T::arrow),
       host::field("message", &T::message)},
      host::factory<T>()};
  return info;
}

void hint::onCreate() {
  if (!instance) instance = host::Ref<hint>(*this);
}

void hint::onUpdate() {
  const LevelModel* model = liveModel();
  if (pressed_ > 0 && (!model || !model->turning())) {
    --pressed_;
    Hint();
  }
  answerNudge(model);
  if (!showing_) return;
  // A turn of any piece, or the win, ends what the hint showed.
  if (!model || model->changes != changesAtHint_ || !idle()) withdraw();
}

void hint::answerNudge(const LevelModel* model) {
  // A turn's end, the win's among them, takes the words away; a newer nudge says its own and
  // gets its own time.
  const float now = host().clock().time();
  if (tipShown_ && model && (model->changes != changesAtTip_ || !(now - tipAt_ < kTipSeconds))) {
    tipShown_ = false;
    clearMessage();
  }
  const SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig || !model || rig->lastRefusal().count == nudgesSeen_) return;
  nudgesSeen_ = rig->lastRefusal().count;
  say(rig->lastRefusal().reason == SwipeDetector::Refusal::Slow ? "SWIPE A LITTLE QUICKER"
                                                                : "SWIPE STRAIGHT, NOT DIAGONAL");
  tipShown_ = true;
  tipAt_ = now;
  changesAtTip_ = model->changes;
}

host::Object hint::hinted() const {
  return showing_ ? piece_ : host::Object();
}

std::optional<tools::SolverMove> hint::shown() const {
  if (!showing_) return std::nullopt;
  return move_;
}

void hint::Hint() {
  const LevelModel* model = liveModel();
  if (!model) return;
  // Pressed while a turn runs, it is done once the turns have ended.
  if (model->turning()) {
    ++pressed_;
    return;
  }
  // Only a press that will show something is paid for: none while a hint already shows.
  if (!idle() || showing_) return;

  const auto rules = tools::liveRules();
  if (!rules) return;
  const tools::LevelSearch search(*rules);
  const auto plan = search.plan(search.start());
  if (!plan || plan->empty()) return;
  scoreManager* wallet = scoreManager::Instance.get();
  if (!wallet) return;
  if (wallet->Diamond < price) {
    say("A HINT COSTS " + std::to_string(price) + " DIAMONDS");
    tipShown_ = false;
    host().scheduler().callLater(*this, "clearMessage", kMessageSeconds);
    return;
  }
  wallet->subDiamond(price);
  wallet->setUiDiamond();
  move_ = plan->front();
  piece_ = model->pieces.at(move_.piece).object;
  changesAtHint_ = model->changes;
  showing_ = true;
  if (arrow) arrow->setActive(true);
  clearMessage();
}

void hint::withdraw() {
  if (arrow && arrow->activeSelf()) arrow->setActive(false);
  showing_ = false;
  piece_ = {};
}

void hint::say(const std::string& words) {
  auto* text = message ? message.getComponent<host::TextLabel>() : nullptr;
  if (!text) return;
  text->setText(words);
}

void hint::clearMessage() {
  if (auto* text = message ? message.getComponent<host::TextLabel>() : nullptr) text->setText("");
}

}  // namespace quarterturn::assist
