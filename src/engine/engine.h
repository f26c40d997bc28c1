// Our engine: the scene graph, the frame loop, scene loading and the platform services,
// offered to the game through host::Host. It runs headless; front ends feed it input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/engine_service.h"
#include "engine/function_ref.h"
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
  // Fills the scene, once the old scene's objects are gone.
  std::function<void(Engine&)> build;
  // When set, runs before the old scene goes and gives the build to run instead. A scene
  // that cannot be read fails here, and the player stays in the scene that is up.
  std::function<std::function<void(Engine&)>()> prepare{};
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
  std::unique_ptr<host::Share> share;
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
  // Every text shared is reported to the observer before the platform has it.
  host::Share& share() override { return reportedShare_; }

  // Scene graph.
  Node& createObject(std::string name, Node* parent = nullptr);
  void destroy(Node& node);
  // Who keeps the shapes (the scene files' side tables): told of every shape that a dressing
  // (host::Scenes::dress) copies from one object to another. A plain interface: a
  // std::function here would cost the page more than the dressing itself.
  class ShapeKeeper {
   public:
    virtual void copyShape(const host::Object& from, const host::Object& to) = 0;

   protected:
    ~ShapeKeeper() = default;
  };
  void setShapeKeeper(ShapeKeeper* keeper) { shapeKeeper_ = keeper; }
  void dress(Node& target, const Node& look, bool withParts);
  // Every node in creation order, kept ones too: walking it costs more with every load.
  const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }
  Node* findNode(std::string_view name) const;

  // Calls fn(T&, Node&) for each component of type T on an active object, in creation order
  // (across objects, then within one), looking at no component of another type.
  template <class T, class F>
  void forEachActive(F&& fn) const {
    walkKind([](const host::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
             [&](host::Component& c, Node& n) {
               fn(dynamic_cast<T&>(c), n);
               return false;
             });
  }
  // Entries the engine has looked at in its lists since it was made: components in the
  // frame's steps and kind walks, nodes in sweeps and loads. Tests and the soak compare it
  // per frame, where a count says what a clock cannot.
  std::uint64_t visits() const { return visits_; }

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
  void onDestroyed(Node& node);
  void onRenamed(Node& node, const std::string& oldName);
  void onColliderAdded(Node& node);
  void onBecameRoot(Node& node);

 private:
  class SceneAccess;
  // A component by its node and its place there; lists of them are sorted by (node
  // order, place), which is the order every walk of the frame must keep.
  struct Slot {
    Node* node;
    std::uint32_t index;
    host::Component& component() const;
  };
  struct Kind {
    std::type_index type;
    std::vector<Slot> slots;
  };
  using KindTest = std::function<bool(const host::Component&)>;
  using KindVisit = FunctionRef<bool(host::Component&, Node&)>;

  void create(Node& node, std::size_t index);
  void createPending();
  void applyLoad(const SceneEntry& entry);
  void sweep();
  void startAndUpdate();
  void pressButtons();
  const SceneEntry* entryFor(int buildIndex) const;
  void insertStep(Slot slot);
  // Visits components of active objects that pass the test, in order (or the reverse),
  // until the visitor returns true. The test is asked once per dynamic type.
  void walkKind(const KindTest& isKind, KindVisit visit, bool backwards = false) const;
  host::Component* firstOfKind(const KindTest& isKind) const;

  double dt_;
  glm::vec2 screenSize_;
  long frame_ = 0;
  GameClock clock_;
  LogSink log_;
  PointerInput pointer_;
  RoutineScheduler scheduler_;
  std::vector<std::unique_ptr<Node>> nodes_;  // in creation order
  // Components created and not started yet, or with a per-frame step: what the frame's
  // steps visit. Kept objects whose components have started are not here.
  std::vector<Slot> steps_;
  std::size_t stepCursor_ = 0;  // where the walk of steps_ is, moved by insertions before it
  bool walkingSteps_ = false;
  std::vector<Kind> kinds_;  // every attached component, by dynamic type
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Nodes by name, each list in creation order.
  std::unordered_map<std::string, std::vector<Node*>, NameHash, std::equal_to<>> named_;
  std::vector<Node*> colliders_;  // in order
  RayCaster rays_{colliders_};
  std::uint64_t nextOrder_ = 0;
  // Nodes made before this order survived the last load: kept roots and what hangs on them.
  // A load looks for roots to destroy only after them, unless one of them became a root.
  std::uint64_t settledBelow_ = 0;
  bool settledRoot_ = false;
  std::optional<std::uint64_t> sweepFrom_;  // lowest order destroyed since the last sweep
  mutable std::uint64_t visits_ = 0;
  std::unique_ptr<SceneAccess> sceneAccess_;
  std::unique_ptr<host::Prefs> prefs_;
  std::unique_ptr<host::Files> files_;
  std::unique_ptr<host::Random> random_;
  std::unique_ptr<host::Analytics> analytics_;
  std::unique_ptr<host::Social> social_;
  class ReportedShare final : public host::Share {
   public:
    ReportedShare(Engine& engine, std::unique_ptr<host::Share> platform)
        : engine_(engine), platform_(std::move(platform)) {}
    void share(const std::string& text) override;
    host::ShareResult lastResult() const override { return platform_->lastResult(); }
    host::Share& platform() { return *platform_; }

   private:
    Engine& engine_;
    std::unique_ptr<host::Share> platform_;
  };
  ReportedShare reportedShare_;

  std::vector<SceneEntry> sceneList_;
  int activeIndex_ = -1;
  std::string activeName_;
  std::optional<int> pendingLoad_;
  bool building_ = false;
  std::vector<std::pair<Node*, std::size_t>> pendingCreation_;
  std::vector<EngineService*> services_;
  Observer* observer_ = nullptr;
  Observer silent_;
  ShapeKeeper* shapeKeeper_ = nullptr;
};

}  // namespace quarterturn::engine
