// Turns are applied when they end, so while a piece turns the model still holds where it
// stood and the swipe does not stand yet; a piece whose turn makes no whole number of
// quarter turns leaves the grid for good.
#include "rig/level_model.h"

#include <algorithm>

#include "check/Checker.h"
#include "check/own_check.h"
#include "check/solution_table.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"

namespace quarterturn {
namespace {

// Room for a long level's swipes, so that a turn's end does not allocate.
constexpr std::size_t kHistoryRoom = 64;

}  // namespace

void LevelModel::read(const SwipeDetector& rig) {
  pieces.clear();
  history.clear();
  history.reserve(kHistoryRoom);
  for (const auto field : kPieces) {
    const host::Object& piece = rig.*field;
    // Stopping at the first gap keeps a piece's index equal to its place in kPieces; with Cube2
    // empty, a filled Cube3 is not read.
    if (!piece) break;
    pieces.push_back(
        {piece, piece->name(), piece->tag(), orientationOfEuler(piece->localEulerAngles()), 0, 0});
  }
  steps = rig.steps;
  byangle = rig.byangle;
  // With the rig's defaults, 10 steps of 9 degrees make 90, one quarter turn.
  quarters = quartersOf(steps, byangle);
  scene = rig.host().scenes().activeName();
  checkName.clear();
  check = nullptr;
  accepted.clear();
  const host::Scenes& scenes = rig.host().scenes();
  if (const Checker* checker = scenes.findComponent<Checker>()) {
    const auto& calls = checker->funcToExec.calls();
    // Only the first bound call decides which check applies; later ones are ignored.
    if (!calls.empty() && calls.front().type == Checker::typeInfo().name) {
      checkName = calls.front().operation;
      check = check::findSolution(checkName);
    } else if (const auto* own = scenes.findComponent<check::OwnCheck>();
               own && !calls.empty() && calls.front().type == own->checkName()) {
      checkName = own->checkName();
      accepted = own->acceptedArrangements();
    }
  }
}

// True while the rig still lists the same pieces in the same order; on false,
// SwipeDetector::levelModel() reads afresh, which also empties the history.
bool LevelModel::readFrom(const SwipeDetector& rig) const {
  std::size_t i = 0;
  for (const auto field : kPieces) {
    const host::Object& piece = rig.*field;
    if (!piece) break;
    if (i == pieces.size() || !(pieces[i].object == piece)) return false;
    ++i;
  }
  return i == pieces.size();
}

bool LevelModel::turning() const {
  return std::any_of(pieces.begin(), pieces.end(),
                     [](const ModelPiece& p) { return p.turning > 0; });
}

std::optional<Orientation> LevelModel::orientation(std::size_t piece) const {
  if (piece >= pieces.size() || pieces[piece].turning > 0) return std::nullopt;
  return pieces[piece].at;
}

std::optional<std::size_t> LevelModel::indexOf(const host::Object& piece) const {
  if (!piece) return std::nullopt;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].object == piece) return i;
  return std::nullopt;
}

// On false, `out` may already be partly overwritten, so its contents count only when this returns
// true.
bool LevelModel::arrangementInto(std::span<Orientation> out) const {
  for (std::size_t i = 0; i < pieces.size() && i < out.size(); ++i) {
    const auto o = orientation(i);
    if (!o) return false;
    out[i] = *o;
  }
  return out.size() >= pieces.size();
}

void LevelModel::turnBegan(std::size_t piece, Swipe, TurnBy) {
  if (piece >= pieces.size()) return;
  // A count rather than a flag, because startTurn lets turns of one piece overlap: with two under
  // way, the first to end leaves 1 and the piece still counts as turning.
  ++pieces[piece].turning;
}

void LevelModel::turnEnded(std::size_t piece, Swipe swipe, TurnBy by,
                           std::optional<int> turnQuarters) {
  if (piece >= pieces.size()) return;
  // A swipe stands once its turn has been made; an undo takes it back once made.
  if (by == TurnBy::Player) {
    history.push_back({piece, swipe});
  } else if (by == TurnBy::Undo && !history.empty() &&
             history.back() == Move{piece, inverseOf(swipe)}) {
    history.pop_back();
  }
  ModelPiece& p = pieces[piece];
  // Clamped because read() resets the count to 0 while an earlier turn's routine may still run;
  // its late end would otherwise make it -1.
  p.turning = std::max(p.turning - 1, 0);
  ++p.turns;
  if (p.at && turnQuarters) {
    p.at = turned(*p.at, swipe, *turnQuarters);
  } else {
    // Later turns cannot bring the orientation back, since they need a known one to start from;
    // only reading the transform again does.
    p.at.reset();
  }
  ++changes;
  if (TurnWitness::current) TurnWitness::current->turnEnded(*this, piece);
}

void LevelModel::turnAbandoned(std::size_t piece) {
  if (piece >= pieces.size()) return;
  pieces[piece].turning = std::max(pieces[piece].turning - 1, 0);
  // Neither the history nor `turns` changes here, so an abandoned swipe does not count.
  placed(piece);
}

void LevelModel::placed(std::size_t piece) {
  if (piece >= pieces.size()) return;
  ModelPiece& p = pieces[piece];
  // A piece whose object is gone gets no orientation, so arrangementInto() then fails.
  p.at = p.object ? orientationOfEuler(p.object->localEulerAngles()) : std::nullopt;
  ++changes;
}

LevelModel* liveModel() {
  SwipeDetector* rig = SwipeDetector::instance.get();
  return rig ? &rig->levelModel() : nullptr;
}

}  // namespace quarterturn
