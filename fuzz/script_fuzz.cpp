// libFuzzer target for the runner's scripts, played on the shipped scenes with the services
// kept in memory: a script runs, or stops at one ScriptError, and the game under it survives
// whatever the script makes it do. Each input gets a few hundred frames and a few scene loads,
// so none runs long.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/event_printer.h"
#include "content/game_scenes.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/scene_file/scene_list.h"
#include "engine/services/local_social.h"
#include "sim/script_runner.h"

using namespace quarterturn;

namespace {

constexpr long kMostFrames = 600;
constexpr int kMostLoads = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<engine::SceneListEntry> list =
      engine::loadSceneList(content::defaultSceneList());
  content::GameContent content;  // outlives the engine, whose scene list refers to it
  std::ostream discard(nullptr);
  app::EventPrinter printer(discard);  // outlives the engine, which reports to it to the end
  engine::EngineConfig config;
  auto social = std::make_unique<engine::LocalSocial>();
  engine::LocalSocial* sdk = social.get();
  config.social = std::move(social);
  engine::Engine e(std::move(config));
  printer.watch(e);

  int loads = 0;
  for (const auto& entry : list) {
    engine::SceneEntry scene = engine::sceneFileEntry(entry, content.types, &content.extras);
    // A failed build is what a bad scene file does: the scene stays empty and the game goes on.
    scene.build = [build = std::move(scene.build), &loads](engine::Engine& en) {
      if (++loads > kMostLoads) throw std::runtime_error("this input has had its scene loads");
      build(en);
    };
    e.addScene(std::move(scene));
  }

  sim::ScriptLimits limits;
  limits.framesPerScript = kMostFrames;
  sim::ScriptRunner runner(
      e, printer, [sdk](bool shown) { sdk->setGameShown(shown); }, limits);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  try {
    runner.run(script, "fuzz.qts");
  } catch (const sim::ScriptError&) {
  }
  return 0;
}
