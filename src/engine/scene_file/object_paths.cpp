// Path lookup over the object tree of a scene file, before any node exists.
#include "engine/scene_file/object_paths.h"

#include "engine/object_path_walk.h"

namespace quarterturn::engine {

// Resolves a path to an index into doc.objects by handing walkObjectPath the root indices and
// three callbacks: the children of an object, its name, and the choice among a step's matches.
// Failures go through source.fail, which throws with the line of the path's own pointer.
std::size_t resolvePath(const SceneDocument& doc, const std::string& path,
                        const std::string& pointer, const JsonSource& source) {
  const auto childrenOf = [&](std::size_t o) -> const std::vector<std::size_t>& {
    return doc.objects[o].children;
  };
  const auto nameOf = [&](std::size_t o) -> const std::string& { return doc.objects[o].name; };
  // Returns an index or throws, never an empty optional, because JsonSource::fail does not return.
  const auto choose = [&](std::string_view step, const std::vector<std::size_t>& matches,
                          std::string_view walked) -> std::optional<std::size_t> {
    const std::string under =
        walked.empty() ? "among the root objects" : "under '" + std::string(walked) + "'";
    // Tested before the ambiguity check, since several matches are no fault when the first is
    // asked for.
    if (step == kFirstObject) {
      if (matches.empty())
        source.fail(pointer, "the path '" + path + "' finds no first object " + under);
      return matches.front();
    }
    if (matches.empty())
      source.fail(pointer,
                  "the path '" + path + "' finds no object '" + std::string(step) + "' " + under);
    if (matches.size() > 1)
      source.fail(pointer, "the path '" + path +
                               "' is ambiguous: " + std::to_string(matches.size()) +
                               " objects named '" + std::string(step) + "' " + under);
    return matches.front();
  };
  return *walkObjectPath(std::string_view(path), doc.roots, childrenOf, nameOf, choose);
}

}  // namespace quarterturn::engine
