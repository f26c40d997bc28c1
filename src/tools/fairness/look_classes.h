// Groups things that look alike into classes, from a test of two at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace quarterturn::fairness {

// Item i joins every class whose first item `alike(first, i)` says it looks like; a class
// it joins besides its first is merged into that one, so "looks like" chains through the
// first items and the classes never overlap. Returns each item's class, numbered 0, 1, ...
// in the order of their first items. Each item is tested only against first items.
std::vector<int> groupAlike(std::size_t count,
                            const std::function<bool(std::size_t first, std::size_t item)>& alike);

// How many classes a grouping has.
int classCount(const std::vector<int>& classOf);

}  // namespace quarterturn::fairness
