// Packed scene lists, and the entries that read packed scene files when their scene loads.
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/scene_file/packed_bytes.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_build.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/scene_file/scene_limits.h"
#include "engine/scene_file/text_file.h"
#include "engine/services/file_io.h"

namespace quarterturn::engine {

// Turns the packed bytes of a scene list into entries, recognises such a list by its magic, and
// makes entries whose packed scene is read when it is prepared. loadPackedSceneList reads the file
// and passes its folder on, and unpackSceneList joins each stored relative path to that folder.
// packedSceneEntry takes one entry and leaves reading and building to a callable handed to
// sceneFileEntry. The first bad value throws, so a list comes back whole or not at all.
std::vector<SceneListEntry> unpackSceneList(std::string_view bytes, const std::string& file,
                                            const std::filesystem::path& folder) {
  packed::ByteReader in(bytes, file);
  if (bytes.size() > limits::kFileBytes)
    in.failAt(0, "the list is beyond the scene files' limit of 4 MiB");
  if (in.left() < packed::kListMagic.size() ||
      in.bytes(packed::kListMagic.size()) != packed::kListMagic)
    in.failAt(0, "not a packed scene list of this engine's format");
  const std::size_t n = in.count(limits::kArrayElements);
  // Reading has moved past the count, so one is taken off to point back at its last byte.
  if (n == 0) in.failAt(in.offset() - 1, "the list has no scenes");
  std::vector<SceneListEntry> list;
  std::unordered_map<int, std::size_t> byIndex;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t k = 0; k < n; ++k) {
    SceneListEntry entry;
    const std::size_t indexAt = in.offset();
    entry.buildIndex = static_cast<int>(in.uint(std::numeric_limits<int>::max()));
    const std::size_t nameAt = in.offset();
    entry.name = in.text(limits::kStringBytes);
    if (entry.name.empty()) in.failAt(nameAt, "a scene's name must not be empty");
    const std::size_t fileAt = in.offset();
    const std::string_view relative = in.text(limits::kStringBytes);
    if (relative.empty()) in.failAt(fileAt, "a scene's file must not be empty");
    entry.file = folder / std::filesystem::path(relative);
    // Duplicates are looked for once the whole entry is read, so the offsets saved above say which
    // value is wrong. With indices 0, 1, 0 the third entry finds position 0 and the message names
    // list[0].
    if (const auto same = byIndex.find(entry.buildIndex); same != byIndex.end())
      in.failAt(indexAt, "build index " + std::to_string(entry.buildIndex) + " is already '" +
                             list[same->second].name + "'");
    if (byName.contains(entry.name))
      in.failAt(nameAt, "the name '" + entry.name + "' is already taken");
    // The size before push_back is the position this entry is about to take.
    byIndex.emplace(entry.buildIndex, list.size());
    byName.emplace(entry.name, list.size());
    if (!regularFileSize(entry.file.string()))
      in.failAt(fileAt, "no scene file " + entry.file.string());
    list.push_back(std::move(entry));
  }
  if (in.left()) in.failAt(in.offset(), "bytes after the end of the list");
  return list;
}

bool isPackedSceneList(const std::filesystem::path& file) {
  // A list is small; anything past the scene files' limit is no list of ours, and the JSON
  // reader then says why.
  const FileRead list = readFile(file.string(), limits::kFileBytes);
  // The size test has to come first: std::equal reads as many bytes as the magic has, and would
  // run past a shorter file.
  return !list.error && list.bytes.size() >= packed::kListMagic.size() &&
         std::equal(packed::kListMagic.begin(), packed::kListMagic.end(), list.bytes.begin());
}

std::vector<SceneListEntry> loadPackedSceneList(const std::filesystem::path& file) {
  return unpackSceneList(readTextFile(file), file.string(), file.parent_path());
}

SceneEntry packedSceneEntry(const SceneListEntry& entry, const TypeRegistry& types,
                            SceneExtras* extras) {
  // The registry is captured by reference, so it must outlive the entry.
  const auto prepare = [&types](const std::filesystem::path& file) {
    // Copies of the returned callable share this one document and keep it alive until it is built.
    auto doc = std::make_shared<const SceneDocument>(
        unpackScene(readTextFile(file), types, file.string()));
    return [doc, name = file.string()](Engine& engine) { return buildScene(engine, *doc, name); };
  };
  return sceneFileEntry(entry, prepare, extras);
}

}  // namespace quarterturn::engine
