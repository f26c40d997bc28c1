// The live level's pieces, from the level model's one list of them, into room the caller
// holds: for what looks every frame.
#pragma once

#include <array>
#include <cstddef>

#include "host/object.h"
#include "rig/level_model.h"

namespace quarterturn::assist {

using PieceSlots = std::array<host::Object, kMostPieces>;

// The pieces that exist, Cube1 first; returns how many. None without a rig.
inline std::size_t livePiecesInto(PieceSlots& out) {
  const LevelModel* model = liveModel();
  std::size_t count = 0;
  if (model)
    for (const ModelPiece& p : model->pieces)
      if (p.object && count < out.size()) out[count++] = p.object;
  return count;
}

}  // namespace quarterturn::assist
