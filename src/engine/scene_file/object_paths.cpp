// Path lookup over the object tree of a scene file, before any node exists.
#include "engine/scene_file/object_paths.h"

namespace quarterturn::engine {

std::size_t resolvePath(const SceneDocument& doc, const std::string& path,
                        const std::string& pointer, const JsonSource& source) {
  const std::vector<std::size_t>* candidates = &doc.roots;
  std::string walked;  // the steps taken so far, for complaints
  std::optional<std::size_t> found;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string step = path.substr(start, slash - start);
    const std::string under = walked.empty() ? "among the root objects" : "under '" + walked + "'";
    if (step == "*") {
      if (candidates->empty())
        source.fail(pointer, "the path '" + path + "' finds no first object " + under);
      found = candidates->front();
    } else {
      std::size_t matches = 0;
      for (std::size_t c : *candidates) {
        if (doc.objects[c].name != step) continue;
        if (matches++ == 0) found = c;
      }
      if (matches == 0)
        source.fail(pointer, "the path '" + path + "' finds no object '" + step + "' " + under);
      if (matches > 1)
        source.fail(pointer, "the path '" + path + "' is ambiguous: " + std::to_string(matches) +
                                 " objects named '" + step + "' " + under);
    }
    walked += (walked.empty() ? "" : "/") + doc.objects[*found].name;
    candidates = &doc.objects[*found].children;
    if (slash == std::string::npos) return *found;
    start = slash + 1;
  }
}

}  // namespace quarterturn::engine
