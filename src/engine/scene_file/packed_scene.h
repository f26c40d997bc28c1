// Scenes and scene lists in the packed form (docs/scene-format.md): written at build time
// from documents the JSON reader has read and checked, read where no JSON reader is linked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_file/scene_document.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/scene_file/scene_list.h"
#include "engine/scene_file/type_registry.h"

namespace quarterturn::engine {

// `doc` must have passed checkScene: its references are written as the indices it found.
std::string packScene(const SceneDocument& doc);
// The entries' files as given (relative to the list's folder, with '/' between folders).
std::string packSceneList(const std::vector<SceneListEntry>& list);

// The bytes are untrusted: anything out of place is a SceneFileError naming `file` and the
// byte offset, before anything is made. The document comes back checked as checkScene
// checks, its places "byte N".
SceneDocument unpackScene(std::string_view bytes, const TypeRegistry& types,
                          const std::string& file);
std::vector<SceneListEntry> unpackSceneList(std::string_view bytes, const std::string& file,
                                            const std::filesystem::path& folder);

// Whether the file starts as a packed scene list does; false when it cannot be read.
bool isPackedSceneList(const std::filesystem::path& file);
std::vector<SceneListEntry> loadPackedSceneList(const std::filesystem::path& file);
// The file read and checked when its scene is asked for, as sceneFileEntry does for JSON.
SceneEntry packedSceneEntry(const SceneListEntry& entry, const TypeRegistry& types,
                            SceneExtras* extras = nullptr);

}  // namespace quarterturn::engine
