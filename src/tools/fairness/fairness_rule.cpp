// The check is asked once per arrangement, in order of class combinations, so the count of
// questions is the number of arrangements however the classes fall.
#include "tools/fairness/fairness_rule.h"

#include <algorithm>
#include <map>

#include "tools/fairness/look_classes.h"

namespace quarterturn::fairness {
namespace {

// members[c]: the orientations of class c.
std::vector<std::vector<int>> membersOf(const PieceClasses& piece) {
  // An orientation with a negative class is in no list. For two classes, classOf {0, 1, 0, -1}
  // gives {0, 2} and {1}.
  std::vector<std::vector<int>> members(static_cast<std::size_t>(classCount(piece.classOf)));
  for (std::size_t o = 0; o < piece.classOf.size(); ++o)
    if (piece.classOf[o] >= 0)
      members[static_cast<std::size_t>(piece.classOf[o])].push_back(static_cast<int>(o));
  return members;
}

// Steps a mixed-radix counter; false once it has wrapped round.
bool advance(std::vector<std::size_t>& digits, const std::vector<std::size_t>& radix) {
  // The last digit moves fastest: with radix {2, 3} the steps are 00, 01, 02, 10, 11, 12. The wrap
  // leaves all digits at zero, ready for another round.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (++digits[i] < radix[i]) return true;
    digits[i] = 0;
  }
  return false;
}

}  // namespace

FairnessVerdict judgeFairness(const std::vector<PieceClasses>& pieces, const AcceptTest& accepted,
                              const std::vector<Arrangement>& starts) {
  FairnessVerdict verdict;
  verdict.starts = starts.size();
  std::vector<std::vector<std::vector<int>>> members;
  std::vector<std::size_t> classes;
  for (const PieceClasses& p : pieces) {
    members.push_back(membersOf(p));
    classes.push_back(members.back().size());
  }
  // A piece without classes allows no arrangement. The loops below run their body before testing,
  // so they would index an empty list.
  if (pieces.empty() || std::find(classes.begin(), classes.end(), 0) != classes.end())
    return verdict;

  // For each combination of classes that holds an accepted arrangement, the first one found.
  std::map<std::vector<std::size_t>, Arrangement> acceptedLooks;
  std::vector<std::size_t> combination(pieces.size(), 0);
  Arrangement a(pieces.size());
  do {
    // The inner counter walks the orientations within the chosen classes, so all arrangements of
    // one round share the same combination of classes.
    std::vector<std::size_t> sizes, at(pieces.size(), 0);
    for (std::size_t p = 0; p < pieces.size(); ++p)
      sizes.push_back(members[p][combination[p]].size());
    std::size_t count = 0, yes = 0;
    std::optional<Arrangement> firstAccepted, firstRejected;
    do {
      for (std::size_t p = 0; p < pieces.size(); ++p) a[p] = members[p][combination[p]][at[p]];
      ++count;
      if (accepted(a)) {
        ++yes;
        if (!firstAccepted) firstAccepted = a;
      } else if (!firstRejected) {
        firstRejected = a;
      }
    } while (advance(at, sizes));
    verdict.arrangements += count;
    verdict.accepted += yes;
    // Combinations with no accepted arrangement stay out of the map, which lets the search for
    // starts treat a hit as accepted by look.
    if (yes == 0) continue;
    acceptedLooks.emplace(combination, *firstAccepted);
    // If one of four arrangements is accepted, this adds 4 here and 3 to the rejected ones that
    // share its look.
    verdict.lookAccepted += count;
    verdict.rejectedLookAccepted += count - yes;
    if (firstRejected && !verdict.rejectedExample)
      verdict.rejectedExample = LookAlike{*firstRejected, *firstAccepted};
  } while (advance(combination, classes));

  for (const Arrangement& start : starts) {
    std::vector<std::size_t> looks;
    for (std::size_t p = 0; p < pieces.size() && p < start.size(); ++p) {
      const auto& classOf = pieces[p].classOf;
      const int o = start[p];
      const bool known = o >= 0 && static_cast<std::size_t>(o) < classOf.size() &&
                         classOf[static_cast<std::size_t>(o)] >= 0;
      // A start that is too short, or has an orientation outside the classes, leaves `looks`
      // shorter than `pieces`. It then matches nothing, though it still counts in verdict.starts.
      if (!known) break;
      looks.push_back(static_cast<std::size_t>(classOf[static_cast<std::size_t>(o)]));
    }
    const auto found =
        looks.size() == pieces.size() ? acceptedLooks.find(looks) : acceptedLooks.end();
    if (found == acceptedLooks.end()) continue;
    ++verdict.startsLookAccepted;
    // Only the first such start is kept, paired with the accepted arrangement stored for its
    // combination.
    if (!verdict.startExample) verdict.startExample = LookAlike{start, found->second};
  }
  return verdict;
}

}  // namespace quarterturn::fairness
