// The scene list file: which scene file each build index and scene name loads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/scene_file_error.h"

namespace quarterturn::engine {

struct SceneListEntry {
  int buildIndex = 0;
  std::string name;
  std::filesystem::path file;  // relative ones are taken from the list's folder
};

// Throws SceneFileError for an unreadable or malformed list, a build index or name used
// twice, and a scene file that does not exist.
std::vector<SceneListEntry> loadSceneList(const std::filesystem::path& listFile);

// The same for text in memory; `folder` is where relative scene files are looked for.
std::vector<SceneListEntry> parseSceneList(std::string_view text, const std::string& displayName,
                                           const std::filesystem::path& folder);

}  // namespace quarterturn::engine
