// Opening a level is what Continue does with the level it reads, a scene load by its place in
// the scene list; progression then runs as after any load. Nothing here writes a key of the
// game's own.
#include "assist/level_select.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "assist/level_menu.h"
#include "assist/score_rules.h"
#include "flow/levelManager.h"
#include "flow/save_codec.h"
#include "host/fields.h"
#include "host/host.h"

namespace quarterturn::assist {
namespace {

// Where the game's save file continues from, if there is a readable one.
std::optional<std::int32_t> savedLevel(host::Files& files) {
  const std::string path = files.dataPath() + "game.dat";
  try {
    if (!files.exists(path)) return std::nullopt;
    return flow::decodeGameData(files.read(path));
  } catch (const std::exception&) {
    return std::nullopt;  // Continue reports a bad save; the level select only shows less
  }
}

void write(host::Scenes& scenes, const std::string& name, const std::string& words) {
  const host::Object o = scenes.find(name);
  if (auto* text = o ? o.getComponent<host::TextLabel>() : nullptr) text->setText(words);
}

}  // namespace

const host::TypeInfo& levelSelect::typeInfo() {
  using T = levelSelect;
  static const host::TypeInfo info{
      "levelSelect",
      {host::operation<T, &T::Open>("Open"), host::operation<T, &T::Close>("Close"),
       host::operationWithInt<T, &T::Play>("Play")},
      {host::field("panel", &T::panel), host::field("pars", &T::pars)},
      host::factory<T>()};
  return info;
}

int levelSelect::reached() const {
  return reachedLevel(host().prefs(), savedLevel(host().files()));
}

int levelSelect::parOf(int buildIndex) const {
  std::string_view rest = pars;
  for (int i = 1; !rest.empty(); ++i) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    if (i == buildIndex) {
      int value = 0;
      std::from_chars(item.data(), item.data() + item.size(), value);
      return value;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return 0;
}

void levelSelect::onStart() {
  if (!std::exchange(levelMenu::levelsOnArrival, false)) return;
  Open();
}

void levelSelect::Open() {
  if (!panel) return;
  panel->setActive(true);  // first, so the tiles' texts can be found
  host::Scenes& scenes = host().scenes();
  const int open = reached();
  for (int level = 1; level <= kLastLevel; ++level) {
    const std::string tile = "Level Tile " + std::to_string(level);
    const bool reachable = level <= open;
    const auto best = bestOf(host().prefs(), level);
    write(scenes, tile + " Number", reachable ? std::to_string(level) : "");
    write(scenes, tile + " Locked", reachable ? "" : std::to_string(level));
    write(scenes, tile + " Unlit", reachable ? "***" : "");
    write(scenes, tile + " Stars",
          reachable && best
              ? std::string(static_cast<std::size_t>(starsFor(*best, parOf(level))), '*')
              : "");
  }
}

void levelSelect::Close() {
  if (panel) panel->setActive(false);
}

void levelSelect::Play(int buildIndex) {
  if (buildIndex < 1 || buildIndex > reached()) return;
  levelManager::replay(host().scenes(), buildIndex);
}

}  // namespace quarterturn::assist
