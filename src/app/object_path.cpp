// Paths name objects the way scripts and their expected output do.
#include "app/object_path.h"

#include <optional>
#include <vector>

#include "engine/object_path_walk.h"

namespace quarterturn::app {

// Turns a path into an object and an object back into a path. Text without a slash goes straight
// to findNode, while a longer path is walked down from the nodes that have no parent, passing over
// destroyed matches at each step. A walk that finds nothing gives null.
engine::Node* resolvePath(const engine::Engine& e, std::string_view path) {
  if (path.find('/') == std::string_view::npos) return e.findNode(path);
  std::vector<engine::Node*> roots;
  for (const auto& n : e.nodes())
    if (!n->parentNode()) roots.push_back(n.get());
  const auto childrenOf = [](engine::Node* n) -> const std::vector<engine::Node*>& {
    return n->children();
  };
  const auto nameOf = [](engine::Node* n) -> const std::string& { return n->name(); };
  const auto firstLive = [](std::string_view, const std::vector<engine::Node*>& matches,
                            std::string_view) -> std::optional<engine::Node*> {
    for (engine::Node* n : matches)
      if (!n->destroyed()) return n;
    return std::nullopt;
  };
  return engine::walkObjectPath(path, roots, childrenOf, nameOf, firstLive).value_or(nullptr);
}

std::string pathOf(const engine::Node& node) {
  std::string path = node.name();
  // Works upwards, putting each parent's name in front: c under b under a grows from "c" to "b/c"
  // to "a/b/c".
  for (const engine::Node* p = node.parentNode(); p; p = p->parentNode())
    path = p->name() + "/" + path;
  return path;
}

}  // namespace quarterturn::app
