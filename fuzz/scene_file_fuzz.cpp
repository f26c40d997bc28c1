// libFuzzer target for scene files, read with the game's component types into a fresh engine:
// any bytes either load, or are refused with one SceneFileError that leaves nothing made. The
// same bytes are read as a scene list too (its entries' files looked for beside the shipped
// list), since the two share their reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "content/game_scenes.h"
#include "engine/scene_file/scene_list.h"
#include "engine/scene_file/scene_loader.h"

using namespace quarterturn;

namespace {

bool nothingLive(const engine::Engine& e) {
  for (const auto& n : e.nodes())
    if (!n->destroyed()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const content::GameContent content;  // the registry only; it holds no scene state
  static const std::filesystem::path sceneFolder = content::defaultSceneList().parent_path();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& entry : engine::parseSceneList(text, "fuzz.json", sceneFolder))
      if (entry.buildIndex < 0 || entry.name.empty()) std::abort();
  } catch (const engine::SceneFileError& error) {
    if (error.file() != "fuzz.json") std::abort();
  }

  engine::Engine e;
  try {
    const engine::SceneLoadResult loaded =
        engine::loadSceneText(e, content.types, text, "fuzz.json");
    // What loaded is whole: every root the file lists is a live object.
    for (const host::Object& root : loaded.roots)
      if (!root.alive()) std::abort();
  } catch (const engine::SceneFileError& error) {
    // A refusal names the file it is about and leaves the engine as it was.
    if (error.file() != "fuzz.json" || !nothingLive(e)) std::abort();
  }
  return 0;
}
