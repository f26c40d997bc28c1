// The save file game.dat: the level to continue from, beside the player's preferences.
#include <stdexcept>
#include <string>

#include "flow/gameData.h"
#include "flow/levelManager.h"
#include "flow/save_codec.h"
#include "host/host.h"

namespace quarterturn {
namespace {

// The directory text and the file name are joined with nothing between, as earlier
// releases did, so saves they wrote are found where they left them.
std::string savePath(host::Files& files) {
  return files.dataPath() + "game.dat";
}

}  // namespace

void levelManager::saveGame() {
  const gameData data(level);
  host::Files& files = host().files();
  // Written beside the old file and renamed over it, so a save cut short never tears it.
  files.replace(savePath(files), flow::encodeGameData(data.Level));
}

void levelManager::loadGame() {
  host::Files& files = host().files();
  const std::string path = savePath(files);
  if (!files.exists(path)) {
    host().log().write("File Not Found");
    return;
  }
  const std::vector<std::uint8_t> bytes = files.read(path);
  try {
    level = gameData(flow::decodeGameData(bytes)).Level;
  } catch (const flow::SaveFormatError& e) {
    throw std::runtime_error(path + ": " + e.what());  // which file, and where in it
  }
}

void levelManager::Continue() {
  loadGame();
  if (level < 0) {
    host().log().write("You can't Continue");
    host().log().write("Level: " + std::to_string(level));
    return;
  }
  host().scenes().load("Level" + std::to_string(level));
}

}  // namespace quarterturn
