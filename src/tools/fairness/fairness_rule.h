// Whether a level is fair to the eye: no arrangement that its check rejects draws like one
// that it accepts, and no start draws like an accepted arrangement. What "draws like" means
// comes in as classes of each piece's orientations; what the check accepts as a test.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quarterturn::fairness {

// One orientation per piece.
using Arrangement = std::vector<int>;

struct PieceClasses {
  // For each orientation of the piece, the class of orientations it draws like; -1 for one
  // the player cannot reach, which takes no part.
  std::vector<int> classOf;
};

struct LookAlike {
  Arrangement shown;     // the arrangement on the screen
  Arrangement accepted;  // an accepted one that draws the same
};

struct FairnessVerdict {
  std::size_t arrangements = 0;  // every one the pieces can take
  std::size_t accepted = 0;      // of them, accepted by the check
  std::size_t lookAccepted = 0;  // drawing like an accepted one (the accepted among them)
  std::size_t rejectedLookAccepted = 0;
  std::optional<LookAlike> rejectedExample;  // the first such rejected arrangement
  std::size_t starts = 0;
  std::size_t startsLookAccepted = 0;  // accepted starts among them
  std::optional<LookAlike> startExample;

  bool fair() const { return rejectedLookAccepted == 0 && startsLookAccepted == 0; }
};

using AcceptTest = std::function<bool(std::span<const int> arrangement)>;

// Goes through the arrangements one combination of classes at a time: a combination that
// holds an accepted arrangement must hold nothing else, and must hold no start. A start with
// an orientation that has no class is taken as a class of its own.
FairnessVerdict judgeFairness(const std::vector<PieceClasses>& pieces, const AcceptTest& accepted,
                              const std::vector<Arrangement>& starts);

}  // namespace quarterturn::fairness
