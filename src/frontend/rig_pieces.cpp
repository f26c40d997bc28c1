// Reads the rig's process-wide instances; the rig itself decides what a tap selects.
#include "frontend/rig_pieces.h"

#include <algorithm>

#include "assist/hint.h"
#include "rig/control2.h"
#include "rig/level_model.h"

namespace quarterturn::frontend {

std::vector<host::Object> rigPieces() {
  std::vector<host::Object> pieces;
  rigPieces(pieces);
  return pieces;
}

void rigPieces(std::vector<host::Object>& pieces) {
  pieces.clear();
  if (const LevelModel* model = liveModel())
    for (const ModelPiece& piece : model->pieces)
      if (piece.object) pieces.push_back(piece.object);
}

host::Object pieceOf(const host::Object& part) {
  if (!part) return {};  // nothing tapped, as in most frames: no list made
  const std::vector<host::Object> pieces = rigPieces();
  for (host::Object at = part; at; at = at->parent())
    if (std::find(pieces.begin(), pieces.end(), at) != pieces.end()) return at;
  return {};
}

host::Object tappedPiece() {
  const control2* selection = control2::instance.get();
  return selection ? pieceOf(selection->ClickedObject) : host::Object();
}

view::HintArrow shownHint() {
  const assist::hint* hint = assist::hint::instance.get();
  const auto move = hint ? hint->shown() : std::nullopt;
  if (!move) return {};
  // Screen pixels have y up, as a swipe up moves the finger.
  const glm::vec2 toward = move->swipe == tools::Swipe::Right  ? glm::vec2(1, 0)
                           : move->swipe == tools::Swipe::Left ? glm::vec2(-1, 0)
                           : move->swipe == tools::Swipe::Up   ? glm::vec2(0, 1)
                                                               : glm::vec2(0, -1);
  return {hint->hinted(), hint->arrow, toward};
}

}  // namespace quarterturn::frontend
