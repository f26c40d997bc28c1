// Our engine: the scene graph, the frame loop, scene loading and the platform services,
// offered to the game through host::Host. It runs headless; front ends feed it input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_service.h"
#include "engine/game_clock.h"
#include "engine/guard.h"
#include "engine/log_sink.h"
#include "engine/node.h"
#include "engine/observer.h"
#include "engine/pointer_input.h"
#include "engine/raycaster.h"
#include "engine/routine_scheduler.h"
#include "host/host.h"

namespace quarterturn::engine {

class Engine;

// One entry of the scene list: a build index, a name, and what fills the scene.
struct SceneEntry {
  int buildIndex = 0;
  std::string name;
  std::function<void(Engine&)> build;
};

struct EngineConfig {
  double fixedDeltaTime = 1.0 / 60.0;
  glm::vec2 screenSize{720, 1280};
  std::uint64_t seed = 1;
  // Services a front end supplies; the engine makes in-memory ones for what is left empty.
  std::unique_ptr<host::Prefs> prefs;
  std::unique_ptr<host::Files> files;
  std::unique_ptr<host::Analytics> analytics;
  std::unique_ptr<host::Social> social;
};

class Engine final : public host::Host {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // host::Host
  host::Clock& clock() override { return clock_; }
  host::Scheduler& scheduler() override { return scheduler_; }
  host::Scenes& scenes() override;
  host::Pointer& pointer() override { return pointer_; }
  host::Physics& physics() override { return rays_; }
  host::Log& log() override { return log_; }
  host::Prefs& prefs() override { return *prefs_; }
  host::Files& files() override { return *files_; }
  host::Random& random() override { return *random_; }
  host::Analytics& analytics() override { return *analytics_; }
  host::Social& social() override { return *social_; }

  // Scene graph.
  Node& createObject(std::string name, Node* parent = nullptr);
  void destroy(Node& node);
  const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }
  Node* findNode(std::string_view name) const;

  // Scene list and loading. A request takes effect after the current frame; loadNow()
  // replaces the scene at once, as a request would between frames.
  void addScene(SceneEntry entry);  // replaces an entry of the same build index
  const std::vector<SceneEntry>& sceneList() const { return sceneList_; }
  void requestLoad(int buildIndex);
  void requestLoad(std::string_view name);
  bool loadNow(int buildIndex);
  int activeBuildIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }

  // The frame loop.
  void runFrame();
  long frame() const { return frame_; }
  GameClock& gameClock() { return clock_; }
  RoutineScheduler& routines() { return scheduler_; }
  glm::vec2 screenSize() const { return screenSize_; }
  // The front end's drawable size in pixels; cameras and screen elements follow it from the
  // next query on. Sizes below one pixel are taken as one.
  void setScreenSize(glm::vec2 pixels);

  // Input from front ends, applied at the start of the next frame.
  PointerInput& pointerInput() { return pointer_; }

  LogSink& logSink() { return log_; }
  void setObserver(Observer* observer) { observer_ = observer; }
  Observer& observer() { return observer_ ? *observer_ : silent_; }

  // Called by nodes.
  void onAttached(Node& node, std::size_t index);
  void onActivated(Node& node);
  void onDeactivated(Node& node);

 private:
  class SceneAccess;
  void create(Node& node, std::size_t index);
  void createPending();
  void applyLoad(const SceneEntry& entry);
  void sweep();
  void startAndUpdate();
  void pressButtons();
  const SceneEntry* entryFor(int buildIndex) const;

  double dt_;
  glm::vec2 screenSize_;
  long frame_ = 0;
  GameClock clock_;
  LogSink log_;
  PointerInput pointer_;
  RoutineScheduler scheduler_;
  std::vector<std::unique_ptr<Node>> nodes_;
  RayCaster rays_{nodes_};
  std::unique_ptr<SceneAccess> sceneAccess_;
  std::unique_ptr<host::Prefs> prefs_;
  std::unique_ptr<host::Files> files_;
  std::unique_ptr<host::Random> random_;
  std::unique_ptr<host::Analytics> analytics_;
  std::unique_ptr<host::Social> social_;

  std::vector<SceneEntry> sceneList_;
  int activeIndex_ = -1;
  std::string activeName_;
  std::optional<int> pendingLoad_;
  bool building_ = false;
  std::vector<std::pair<Node*, std::size_t>> pendingCreation_;
  std::vector<EngineService*> services_;
  Observer* observer_ = nullptr;
  Observer silent_;
};

}  // namespace quarterturn::engine
