// Object paths, one set of rules for scene files and the runner's scripts: a path is steps
// split on '/', the first step among the root objects and each further one among the children
// of the object the step before took; "*" matches every object and any other step the objects
// of that name. Which match a step takes is the caller's: scene files take "*" as the first
// object and refuse a name matching no object or several siblings; the runner takes the first
// live match.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarterturn::engine {

inline constexpr std::string_view kFirstObject = "*";

// Walks `path` from `roots`. For each step, `choose(step, matches, walked)` gets the step, the
// objects it matches in order and the names of the objects taken so far joined by '/', and
// returns the object taken, or none to end the walk with none.
template <class Object, class ChildrenOf, class NameOf, class Choose>
std::optional<Object> walkObjectPath(std::string_view path, const std::vector<Object>& roots,
                                     ChildrenOf childrenOf, NameOf nameOf, Choose choose) {
  const std::vector<Object>* candidates = &roots;
  std::string walked;
  std::vector<Object> matches;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view step = path.substr(start, slash - start);
    matches.clear();
    for (const Object& c : *candidates)
      if (step == kFirstObject || nameOf(c) == step) matches.push_back(c);
    const std::optional<Object> taken = choose(step, matches, std::string_view(walked));
    if (!taken || slash == std::string_view::npos) return taken;
    if (!walked.empty()) walked += '/';
    walked += nameOf(*taken);
    candidates = &childrenOf(*taken);
    start = slash + 1;
  }
}

}  // namespace quarterturn::engine
