/*
 * Splits items into non-overlapping classes by testing each item against the first member of the
 * classes built so far, then flattens the member lists into one class number per item.
 */
#include "tools/fairness/look_classes.h"

#include <algorithm>

namespace quarterturn::fairness {

std::vector<int> groupAlike(std::size_t count,
                            const std::function<bool(std::size_t, std::size_t)>& alike) {
  std::vector<std::vector<std::size_t>> classes;  // members, first item first
  for (std::size_t item = 0; item < count; ++item) {
    std::vector<std::size_t> joined;
    for (std::size_t c = 0; c < classes.size(); ++c)
      if (alike(classes[c].front(), item)) joined.push_back(c);
    if (joined.empty()) {
      classes.push_back({item});
      continue;
    }
    // The indices in joined ascend, so the lowest class survives and this reference outlasts the
    // erasures behind it. If 0 and 1 differ but 2 resembles both, all three end in class 0.
    auto& into = classes[joined.front()];
    into.push_back(item);
    // Merge from the back, so the indices still to merge stay valid.
    for (std::size_t k = joined.size(); k-- > 1;) {
      auto& from = classes[joined[k]];
      into.insert(into.end(), from.begin(), from.end());
      classes.erase(classes.begin() + static_cast<std::ptrdiff_t>(joined[k]));
    }
  }
  std::vector<int> classOf(count, -1);
  for (std::size_t c = 0; c < classes.size(); ++c)
    for (const std::size_t item : classes[c]) classOf[item] = static_cast<int>(c);
  return classOf;
}

int classCount(const std::vector<int>& classOf) {
  return classOf.empty() ? 0 : *std::max_element(classOf.begin(), classOf.end()) + 1;
}

}  // namespace quarterturn::fairness
