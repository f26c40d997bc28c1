// qt-scene-pack SCENE_LIST OUTPUT_FOLDER
//
// Reads every scene of the list with the engine's JSON reader and checks it with the game's
// types, exactly as the game would, then writes each checked document packed beside a packed
// list (scenes.pack), for builds that link no JSON reader. A scene the game would refuse
// stops the build, naming the file and the place. Files whose bytes are unchanged are not
// written again, and any other file in the output folder is removed: it is the page's alone.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "engine/scene_file/json_source.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_check.h"
#include "engine/scene_file/scene_list.h"
#include "engine/scene_file/scene_parse.h"

using namespace quarterturn;
namespace fs = std::filesystem;

namespace {

bool sameBytes(const fs::path& file, const std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

void write(const fs::path& file, const std::string& bytes) {
  if (sameBytes(file, bytes)) return;  // its time kept: nothing downstream is made again
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qt-scene-pack SCENE_LIST OUTPUT_FOLDER\n");
    return 2;
  }
  const fs::path listFile = argv[1], output = argv[2];
  try {
    const content::GameContent content;
    const fs::path folder = listFile.parent_path();
    std::vector<engine::SceneListEntry> packedList;
    std::set<fs::path> written{(output / "scenes.pack").lexically_normal()};
    for (engine::SceneListEntry entry : engine::loadSceneList(listFile)) {
      const engine::JsonSource source(engine::readTextFile(entry.file), entry.file.string());
      engine::SceneDocument doc = engine::parseScene(source, content.types);
      engine::checkScene(doc, source);
      fs::path relative = entry.file.lexically_relative(folder).replace_extension(".pack");
      write(output / relative, engine::packScene(doc));
      written.insert((output / relative).lexically_normal());
      entry.file = relative;
      packedList.push_back(std::move(entry));
    }
    write(output / "scenes.pack", engine::packSceneList(packedList));
    for (const auto& item : fs::recursive_directory_iterator(output))
      if (item.is_regular_file() && !written.contains(item.path().lexically_normal()))
        fs::remove(item.path());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qt-scene-pack: %s\n", e.what());
    return 1;
  }
  return 0;
}
