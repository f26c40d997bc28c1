// libFuzzer target for packed scenes and lists, read with the game's component types: any
// bytes either load whole into a fresh engine, or are refused with one SceneFileError that
// names the file and a byte offset and leaves nothing made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/game_scenes.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_build.h"

using namespace quarterturn;

namespace {

bool nothingLive(const engine::Engine& e) {
  for (const auto& n : e.nodes())
    if (!n->destroyed()) return false;
  return true;
}

bool placed(const engine::SceneFileError& error) {
  return error.file() == "fuzz.pack" &&
         (error.pointer().rfind("byte ", 0) == 0 || error.pointer().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const content::GameContent content;  // the registry only; it holds no scene state
  static const std::filesystem::path sceneFolder = content::defaultSceneList().parent_path();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& entry : engine::unpackSceneList(bytes, "fuzz.pack", sceneFolder))
      if (entry.buildIndex < 0 || entry.name.empty()) std::abort();
  } catch (const engine::SceneFileError& error) {
    if (!placed(error)) std::abort();
  }

  engine::Engine e;
  try {
    const engine::SceneDocument doc = engine::unpackScene(bytes, content.types, "fuzz.pack");
    const engine::SceneLoadResult loaded = engine::buildScene(e, doc, "fuzz.pack");
    for (const host::Object& root : loaded.roots)
      if (!root.alive()) std::abort();
  } catch (const engine::SceneFileError& error) {
    if (!placed(error) || !nothingLive(e)) std::abort();
  }
  return 0;
}
