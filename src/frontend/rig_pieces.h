// Which pieces the live level has, which of them the player last tapped, and which a hint shows.
#pragma once

#include <vector>

#include "host/object.h"
#include "view/hint_arrow.h"

namespace quarterturn::frontend {

// The rig's pieces that exist, in the rig's order (Cube1 to Cube4); empty without a rig.
std::vector<host::Object> rigPieces();
// The same into `pieces`, which keeps its capacity: for what asks every frame.
void rigPieces(std::vector<host::Object>& pieces);

// The piece `part` belongs to (the piece itself or one of its ancestors), or none.
host::Object pieceOf(const host::Object& part);

// The piece whose part the last press hit, or none.
host::Object tappedPiece();

// The hint that shows, if any: its piece, its arrow and the swipe's way on the screen; a front
// end passes it to the frame view, which marks the piece and puts the arrow beside it.
view::HintArrow shownHint();

}  // namespace quarterturn::frontend
