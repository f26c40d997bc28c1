// A turn is known by its result: a piece that comes to rest one swipe from where it rested
// before. It must rest for two updates, because the turn's routine lands its last step one
// frame before it ends and runs the check.
#include "assist/turn_log.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "assist/live_rules.h"
#include "flow/levelManager.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"

namespace quarterturn::assist {
namespace {

constexpr int kRestingUpdates = 2;

bool won() {
  const levelManager* flow = levelManager::instance.get();
  return flow && flow->isWinner;
}

}  // namespace

const host::TypeInfo& turnLog::typeInfo() {
  static const host::TypeInfo info{
      "turnLog", {host::operation<turnLog, &turnLog::Undo>("Undo")}, {}, host::factory<turnLog>()};
  return info;
}

void turnLog::onCreate() {
  if (!instance) instance = host::Ref<turnLog>(*this);
}

void turnLog::onUpdate() {
  watch();
}

bool turnLog::playersTurn() const {
  // The tutorial's demonstrations turn a piece while the player's control is locked; the
  // winning turn ends with control locked too, but the level is won by then.
  const SwipeDetector* rig = SwipeDetector::instance.get();
  return rig && (rig->isControllActive || won());
}

void turnLog::setRecognition(bool on) {
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (rig) rig->setEnabled(on);
}

void turnLog::watch() {
  // Every frame: the pieces are looked at where they are, with nothing allocated.
  PieceSlots slots;
  const std::span<const host::Object> pieces(slots.data(), livePiecesInto(slots));
  if (watched_.size() != pieces.size() ||
      !std::equal(pieces.begin(), pieces.end(), watched_.begin(),
                  [](const host::Object& p, const Watched& w) { return p == w.piece; })) {
    watched_.clear();
    for (const host::Object& p : pieces) watched_.push_back({p, 0, -1, {}});
    quarters_ = 0;  // turns that are not quarter turns are never taken for swipes
    if (const SwipeDetector* rig = SwipeDetector::instance.get()) {
      try {
        quarters_ = tools::quartersPerMove(rig->steps, rig->byangle);
      } catch (const std::invalid_argument&) {
      }
    }
  }
  const control2* selection = control2::instance.get();
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    Watched& w = watched_[i];
    if (selection && selection->ClickedObject) {
      const host::Object grand = selection->ClickedObject->parent()
                                     ? selection->ClickedObject->parent()->parent()
                                     : host::Object();
      if (grand == w.piece) w.part = selection->ClickedObject;
    }
    const auto now = tools::orientationOfEuler(w.piece->localEulerAngles());
    if (!now) {
      w.stillFor = 0;
      continue;
    }
    if (w.stillFor < 0) {  // first sight: where the level starts
      w.rest = *now;
      w.stillFor = kRestingUpdates;
      continue;
    }
    w.stillFor = std::min(w.stillFor + 1, kRestingUpdates);
    if (*now != w.rest && w.stillFor >= kRestingUpdates) settle(i, *now);
  }
}

void turnLog::settle(std::size_t index, tools::Orientation now) {
  Watched& w = watched_[index];
  std::optional<tools::SolverMove> move;
  for (const tools::Swipe s :
       {tools::Swipe::Right, tools::Swipe::Left, tools::Swipe::Up, tools::Swipe::Down})
    if (quarters_ != 0 && tools::turned(w.rest, s, quarters_) == now) {
      move = tools::SolverMove{index, s};
      break;
    }
  w.rest = now;
  ++changes_;
  if (undoing_ && move && undoing_->piece == index) {
    undoing_.reset();
    ++swipes_;
    if (recognitionHeld_) setRecognition(true);
    recognitionHeld_ = false;
    return;
  }
  if (!move || !playersTurn()) return;
  history_.push_back(*move);
  ++swipes_;
}

bool turnLog::idle() const {
  if (won() || undoing_ || watched_.empty()) return false;
  const SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig || !rig->enabled() || !rig->isControllActive) return false;
  for (const Watched& w : watched_) {
    if (!w.piece) return false;
    const auto now = tools::orientationOfEuler(w.piece->localEulerAngles());
    if (!now || *now != w.rest || w.stillFor < kRestingUpdates) return false;
  }
  return true;
}

void turnLog::Undo() {
  if (history_.empty() || !idle()) return;
  const tools::SolverMove last = history_.back();
  Watched& w = watched_.at(last.piece);
  control2* selection = control2::instance.get();
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!w.part || !selection || !rig) return;

  // The move turns the selected piece; the player's selection is put back at once, and no
  // swipe may start another turn of the same piece while this one runs.
  const host::Object chosen = selection->ClickedObject;
  selection->ClickedObject = w.part;
  const tools::Orientation before = w.rest;
  switch (tools::inverseOf(last.swipe)) {
    case tools::Swipe::Right:
      rig->OnSwipeRight();
      break;
    case tools::Swipe::Left:
      rig->OnSwipeLeft();
      break;
    case tools::Swipe::Up:
      rig->OnSwipeTop();
      break;
    case tools::Swipe::Down:
      rig->OnSwipeBottom();
      break;
  }
  selection->ClickedObject = chosen;
  const auto now = tools::orientationOfEuler(w.piece->localEulerAngles());
  if (now && *now == before) return;  // the rig refused the move
  history_.pop_back();
  undoing_ = tools::SolverMove{last.piece, tools::inverseOf(last.swipe)};
  w.stillFor = 0;
  setRecognition(false);
  recognitionHeld_ = true;
}

}  // namespace quarterturn::assist
