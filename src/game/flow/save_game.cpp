// The save file game.dat: the level to continue from, beside the player's preferences.
#include <algorithm>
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

// More damaged saves than anyone keeps; past it the folder itself is in trouble.
constexpr int kMostKeptAside = 1000;

// A save we cannot decode may still be the player's progress, readable by a fixed build or
// by hand: it is copied to game.dat.unreadable-<n> (the first free n) before being written
// over. A file that cannot even be read is not written over at all: that throws, and the
// save fails as any other failed save does.
void keepAsideIfUndecodable(host::Files& files, host::Log& log, const std::string& path) {
  if (!files.exists(path)) return;
  const std::vector<std::uint8_t> old = files.read(path);
  try {
    flow::decodeGameData(old);
    return;
  } catch (const flow::SaveFormatError& e) {
    for (int n = 1; n <= kMostKeptAside; ++n) {
      const std::string aside = path + ".unreadable-" + std::to_string(n);
      if (files.exists(aside)) continue;
      files.replace(aside, old);
      log.write(path + ": " + e.what() + "; kept as '" + aside + "' before saving");
      return;
    }
    throw std::runtime_error(path + ": " + e.what() + "; it is not written over, since no '" +
                             path + ".unreadable-<n>' is free to keep it as");
  }
}

}  // namespace

void levelManager::saveGame() {
  const gameData data(level);
  host::Files& files = host().files();
  const std::string path = savePath(files);
  keepAsideIfUndecodable(files, host().log(), path);
  // Written beside the old file and renamed over it, so a save cut short never tears it.
  files.replace(path, flow::encodeGameData(data.Level));
}

std::int32_t levelManager::furthestSaved(std::int32_t next) const {
  // A save that is missing or unreadable holds nothing further; saveGame deals with it.
  host::Files& files = host().files();
  const std::string path = savePath(files);
  try {
    if (files.exists(path)) return std::max(next, flow::decodeGameData(files.read(path)));
  } catch (const std::exception&) {
  }
  return next;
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
