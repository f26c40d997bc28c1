// Paths name objects the way scripts and their expected output do.
#include "sim/object_path.h"

#include <vector>

namespace quarterturn::sim {
namespace {

// The parts are views into `path` and live no longer than its characters. Empty parts are kept, so
// "a//b" gives "a", "" and "b", and the result holds at least one part even for an empty path.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

engine::Node* child(const std::vector<engine::Node*>& candidates, std::string_view name) {
  for (engine::Node* n : candidates)
    if (!n->destroyed() && (name == "*" || n->name() == name)) return n;
  return nullptr;
}

}  // namespace

engine::Node* resolvePath(const engine::Engine& e, std::string_view path) {
  if (path.find('/') == std::string_view::npos) return e.findNode(path);
  std::vector<engine::Node*> roots;
  for (const auto& n : e.nodes())
    if (!n->parentNode()) roots.push_back(n.get());
  const auto parts = split(path);
  engine::Node* at = child(roots, parts.front());
  // Each step keeps the first match and never goes back: if two roots are named "A" and only the
  // second has a child "B", "A/B" finds nothing.
  for (std::size_t i = 1; at && i < parts.size(); ++i) at = child(at->children(), parts[i]);
  return at;
}

std::string pathOf(const engine::Node& node) {
  std::string path = node.name();
  for (const engine::Node* p = node.parentNode(); p; p = p->parentNode())
    path = p->name() + "/" + path;
  return path;
}

}  // namespace quarterturn::sim
