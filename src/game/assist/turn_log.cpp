// A press during a turn waits for the level to be still, then goes through every rule a
// press at rest meets: one that comes after the winning turn does nothing.
#include "assist/turn_log.h"

#include <algorithm>

#include "flow/levelManager.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"

namespace quarterturn::assist {
namespace {

// Lets undo be pressed during a turn and carried out at rest. Undo sends the inverse of the last
// swipe in the level model's history to the rig or, while a turn runs, adds to pressed_; onUpdate
// then spends one waiting press per still frame by calling Undo again. The history is only read
// here, never edited.
const std::vector<Move> kNoHistory;

}  // namespace

bool idle() {
  const levelManager* flow = levelManager::instance.get();
  if (flow && flow->isWinner) return false;
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig || !rig->enabled() || !rig->isControllActive) return false;
  const LevelModel& model = rig->levelModel();
  return !model.pieces.empty() && !model.turning() &&
         std::all_of(model.pieces.begin(), model.pieces.end(),
                     [](const ModelPiece& p) { return p.object && p.at; });
}

const host::TypeInfo& turnLog::typeInfo() {
  static const host::TypeInfo info{
      "turnLog", {host::operation<turnLog, &turnLog::Undo>("Undo")}, {}, host::factory<turnLog>()};
  return info;
}

void turnLog::onCreate() {
  if (!instance) instance = host::Ref<turnLog>(*this);
}

void turnLog::onUpdate() {
  if (pressed_ == 0) return;
  const LevelModel* model = liveModel();
  if (!model) {
    // With no level the waiting presses are dropped, so they cannot act on a later one.
    pressed_ = 0;
  } else if (!model->turning()) {
    // Spent one at a time: of 2 presses, the first leaves 1 waiting, and that one goes only in a
    // later update that finds no turn running.
    --pressed_;
    Undo();
  }
}

int turnLog::swipes() const {
  const LevelModel* model = liveModel();
  return model ? model->swipes() : 0;
}

const std::vector<Move>& turnLog::history() const {
  const LevelModel* model = liveModel();
  // A reference is returned, so the empty case needs a vector that outlives the call.
  return model ? model->history : kNoHistory;
}

void turnLog::Undo() {
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig) return;
  const LevelModel& model = rig->levelModel();
  if (model.turning()) {
    ++pressed_;
    return;
  }
  // A press that fails here is dropped, not queued. The empty test also guards back() below.
  if (model.history.empty() || !assist::idle()) return;
  const Move last = model.history.back();
  rig->turnPiece(model.pieces.at(last.piece).object, inverseOf(last.swipe), TurnBy::Undo);
}

}  // namespace quarterturn::assist
