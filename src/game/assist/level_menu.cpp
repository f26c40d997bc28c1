// The rig's swipe recognition and tap selection are switched off while the panel shows, and
// the clock held, rather than the level's own control switch: that one belongs to the intro,
// the tutorial and the win, and a panel closed half-way through any of them must leave it as
// they set it.
#include "assist/level_menu.h"

#include "assist/turn_log.h"
#include "flow/levelManager.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"

namespace quarterturn::assist {

const host::TypeInfo& levelMenu::typeInfo() {
  using T = levelMenu;
  static const host::TypeInfo info{
      "levelMenu",
      {host::operation<T, &T::Open>("Open"), host::operation<T, &T::Resume>("Resume"),
       host::operation<T, &T::Levels>("Levels"), host::operation<T, &T::Menu>("Menu"),
       host::operation<T, &T::Stay>("Stay"), host::operation<T, &T::Leave>("Leave")},
      {host::field("panel", &T::panel), host::field("button", &T::button),
       host::field("box", &T::box), host::field("confirm", &T::confirm),
       host::field("menuScene", &T::menuScene)},
      host::factory<T>()};
  return info;
}

void levelMenu::hold(bool held) {
  if (SwipeDetector* rig = SwipeDetector::instance.get()) rig->setEnabled(!held);
  // Taps come back a frame later (onUpdate), so the press on RESUME selects nothing.
  if (control2* taps = control2::instance.get(); taps && held) taps->setEnabled(false);
  selectAgain_ = !held;
  host::Clock& clock = host().clock();
  if (held) {
    timeScale_ = clock.timeScale();
    clock.setTimeScale(0);
  } else {
    clock.setTimeScale(timeScale_);
  }
}

void levelMenu::Open() {
  const levelManager* flow = levelManager::instance.get();
  if (open_ || !panel || (flow && flow->isWinner)) return;  // the win panel leads on by then
  open_ = true;
  panel->setActive(true);
  if (button) button->setActive(false);
  hold(true);
}

void levelMenu::Resume() {
  if (!open_) return;
  Stay();
  open_ = false;
  if (panel) panel->setActive(false);
  if (button) button->setActive(true);
  hold(false);
}

void levelMenu::Levels() {
  leaveBy(Way::Levels);
}

void levelMenu::Menu() {
  leaveBy(Way::Menu);
}

void levelMenu::leaveBy(Way way) {
  const turnLog* log = turnLog::instance.get();
  if (!open_ || !confirm || !log || log->swipes() == 0) return go(way);
  asking_ = way;
  if (box) box->setActive(false);
  confirm->setActive(true);
}

void levelMenu::Stay() {
  if (!isAsking()) return;
  asking_ = Way::None;
  if (confirm) confirm->setActive(false);
  if (box) box->setActive(true);
}

void levelMenu::Leave() {
  if (isAsking()) go(asking_);
}

void levelMenu::go(Way way) {
  levelsOnArrival = way == Way::Levels;
  // The clock runs again for the next scene, as it was before the panel opened.
  if (open_) host().clock().setTimeScale(timeScale_);
  host().scenes().load(menuScene);
}

void levelMenu::onUpdate() {
  if (!selectAgain_) return;
  selectAgain_ = false;
  if (control2* taps = control2::instance.get()) taps->setEnabled(true);
}

}  // namespace quarterturn::assist
