// Reads the scene list, refusing entries that would make a load ambiguous or fail later.
#include "engine/scene_file/scene_list.h"

#include <limits>
#include <unordered_map>

#include "engine/scene_file/json_source.h"
#include "engine/services/file_io.h"

namespace quarterturn::engine {

std::vector<SceneListEntry> parseSceneList(std::string_view text, const std::string& displayName,
                                           const std::filesystem::path& folder) {
  const JsonSource source(text, displayName);
  const JsonAt root = source.root();
  std::vector<SceneListEntry> list;
  // A list may hold thousands of entries; each is checked against all before it by lookup.
  std::unordered_map<int, std::size_t> byIndex;
  std::unordered_map<std::string, std::size_t> byName;
  for (const JsonAt& item : root.items()) {
    item.expectObject({"buildIndex", "name", "file"});
    SceneListEntry entry;
    const JsonAt index = item.get("buildIndex");
    entry.buildIndex = index.integer(0, std::numeric_limits<int>::max());
    const JsonAt name = item.get("name");
    entry.name = name.name();
    const JsonAt file = item.get("file");
    entry.file = folder / file.name();
    // The earliest entry that clashes is the one named, its build index before its name.
    const auto sameIndex = byIndex.find(entry.buildIndex);
    const auto sameName = byName.find(entry.name);
    const std::size_t i = sameIndex == byIndex.end() ? list.size() : sameIndex->second;
    const std::size_t n = sameName == byName.end() ? list.size() : sameName->second;
    if (i < list.size() && i <= n)
      index.fail("build index " + std::to_string(entry.buildIndex) + " is already '" +
                 list[i].name + "'");
    if (n < list.size()) name.fail("the name '" + entry.name + "' is already taken");
    byIndex.emplace(entry.buildIndex, list.size());
    byName.emplace(entry.name, list.size());
    if (!regularFileSize(entry.file.string())) file.fail("no scene file " + entry.file.string());
    list.push_back(std::move(entry));
  }
  if (list.empty()) root.fail("the list has no scenes");
  return list;
}

std::vector<SceneListEntry> loadSceneList(const std::filesystem::path& listFile) {
  return parseSceneList(readTextFile(listFile), listFile.string(), listFile.parent_path());
}

}  // namespace quarterturn::engine
