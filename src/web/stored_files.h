// The page's files: the engine's file calls (engine/services/file_io.h) run on one FileStore
// holding the shipped scenes and the save folder, which page.js keeps in IndexedDB.
#pragma once

#include <string>

#include "web/file_store.h"

namespace quarterturn::web {

// Where the game keeps its save, preferences and events on the page.
inline constexpr const char* kSaveFolder = "/save/";

FileStore& pageFiles();

}  // namespace quarterturn::web
