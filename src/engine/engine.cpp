// The frame loop: input, first-frame steps, per-frame steps, routines and delayed calls,
// then the scene change that was requested during the frame.
#include "engine/engine.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/camera.h"
#include "engine/memory_services.h"
#include "engine/ui_button.h"

namespace quarterturn::engine {
namespace {

std::string describeStep(std::string_view step, const host::Component& c, const Node& node) {
  return std::string(step) + " of " + c.type().name + " on '" + node.name() + "'";
}

}  // namespace

class Engine::SceneAccess final : public host::Scenes {
 public:
  explicit SceneAccess(Engine& e) : e_(e) {}
  int activeBuildIndex() const override { return e_.activeIndex_; }
  std::string activeName() const override { return e_.activeName_; }
  void load(int buildIndex) override { e_.requestLoad(buildIndex); }
  void load(std::string_view name) override { e_.requestLoad(name); }
  host::Object find(std::string_view name) const override {
    Node* n = e_.findNode(name);
    return n ? n->handle() : host::Object();
  }
  void forEachComponent(const std::function<bool(host::Component&)>& visit) const override {
    for (const auto& node : e_.nodes_) {
      if (node->destroyed() || !node->activeInHierarchy()) continue;
      for (const auto& c : node->components())
        if (visit(*c)) return;
    }
  }
  host::Camera* mainCamera() const override {
    for (const auto& node : e_.nodes_) {
      if (node->destroyed() || node->tag() != "MainCamera" || !node->activeInHierarchy()) continue;
      if (auto* cam = node->handle().getComponent<PerspectiveCamera>(); cam && cam->enabled()) {
        cam->screenSize = e_.screenSize_;
        return cam;
      }
    }
    return nullptr;
  }

 private:
  Engine& e_;
};

Engine::Engine(EngineConfig config)
    : dt_(config.fixedDeltaTime),
      screenSize_(config.screenSize),
      scheduler_(log_, clock_, frame_),
      sceneAccess_(std::make_unique<SceneAccess>(*this)),
      prefs_(config.prefs ? std::move(config.prefs) : std::make_unique<MemoryPrefs>()),
      files_(config.files ? std::move(config.files) : std::make_unique<MemoryFiles>()),
      random_(std::make_unique<SeededRandom>(config.seed)),
      analytics_(config.analytics ? std::move(config.analytics)
                                  : std::make_unique<RecordingAnalytics>()),
      social_(config.social ? std::move(config.social) : std::make_unique<ImmediateSocial>()) {
  auto join = [&](auto* service) {
    if (auto* s = dynamic_cast<EngineService*>(service)) {
      services_.push_back(s);
      s->attach(*this);
    }
  };
  join(prefs_.get());
  join(files_.get());
  join(analytics_.get());
  join(social_.get());
}

Engine::~Engine() {
  // Handles held elsewhere (static instances) must read as none once we are gone, and the
  // components go before the services they may reach.
  for (auto& n : nodes_) n->markDestroyed();
  nodes_.clear();
}

host::Scenes& Engine::scenes() {
  return *sceneAccess_;
}

Node& Engine::createObject(std::string name, Node* parent) {
  nodes_.push_back(std::make_unique<Node>(*this, std::move(name)));
  Node& node = *nodes_.back();
  if (parent) node.setParent(parent);
  return node;
}

void Engine::destroy(Node& node) {
  node.markDestroyed();
  scheduler_.stopOrphans();
}

Node* Engine::findNode(std::string_view name) const {
  for (const auto& n : nodes_)
    if (!n->destroyed() && n->name() == name && n->activeInHierarchy()) return n.get();
  return nullptr;
}

void Engine::onAttached(Node& node, std::size_t index) {
  if (building_) {
    pendingCreation_.emplace_back(&node, index);
  } else if (node.activeInHierarchy()) {
    create(node, index);
  }
}

void Engine::create(Node& node, std::size_t index) {
  if (node.lifecycle(index).created) return;
  node.lifecycle(index).created = true;
  host::Component& c = *node.components()[index];
  guarded(
      log_, [&] { return describeStep("creation step", c, node); }, [&] { c.onCreate(); });
}

void Engine::createPending() {
  auto pending = std::exchange(pendingCreation_, {});
  for (auto [node, index] : pending)
    if (!node->destroyed() && node->activeInHierarchy()) create(*node, index);
}

void Engine::onActivated(Node& node) {
  if (!building_) observer().activeChanged(node, true);
  // Components of objects that were inactive when their scene loaded are created now, in
  // the order the scene lists them.
  if (building_) return;
  std::function<void(Node&)> wake = [&](Node& n) {
    if (!n.activeSelf()) return;
    for (std::size_t i = 0; i < n.components().size(); ++i) create(n, i);
    for (Node* child : n.children()) wake(*child);
  };
  wake(node);
}

void Engine::onDeactivated(Node& node) {
  if (!building_) observer().activeChanged(node, false);
  scheduler_.stopOrphans();
}

void Engine::addScene(SceneEntry entry) {
  for (auto& e : sceneList_)
    if (e.buildIndex == entry.buildIndex) {
      e = std::move(entry);
      return;
    }
  sceneList_.push_back(std::move(entry));
}

const SceneEntry* Engine::entryFor(int buildIndex) const {
  for (const auto& e : sceneList_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

void Engine::requestLoad(int buildIndex) {
  if (!entryFor(buildIndex)) {
    log_.write("ENGINE: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingLoad_ = buildIndex;
}

void Engine::requestLoad(std::string_view name) {
  for (const auto& e : sceneList_)
    if (e.name == name) return requestLoad(e.buildIndex);
  log_.write("ENGINE: no scene named '" + std::string(name) + "'");
}

bool Engine::loadNow(int buildIndex) {
  const SceneEntry* entry = entryFor(buildIndex);
  if (!entry) {
    log_.write("ENGINE: no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingLoad_.reset();
  applyLoad(*entry);
  return true;
}

void Engine::applyLoad(const SceneEntry& entry) {
  // The old scene's objects go first, so the new scene's components find the process-wide
  // instances referring to no live object.
  for (auto& n : nodes_)
    if (!n->parentNode() && !n->kept() && !n->destroyed()) n->markDestroyed();
  scheduler_.stopOrphans();
  sweep();
  activeIndex_ = entry.buildIndex;
  activeName_ = entry.name;
  building_ = true;
  guarded(log_, "building scene '" + entry.name + "'", [&] { entry.build(*this); });
  building_ = false;
  // Watchers hear of the scene before what its creation steps do.
  observer().sceneActivated(activeIndex_, activeName_);
  createPending();
}

void Engine::startAndUpdate() {
  // First-frame steps of every component due to start, then the per-frame steps.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
      Node& node = *nodes_[n];
      for (std::size_t i = 0; i < node.components().size(); ++i) {
        if (node.destroyed() || !node.activeInHierarchy()) break;
        host::Component& c = *node.components()[i];
        Node::Lifecycle& life = node.lifecycle(i);
        if (!life.created || !c.enabled()) continue;
        if (pass == 0 && !life.started) {
          life.started = true;
          guarded(
              log_, [&] { return describeStep("first-frame step", c, node); },
              [&] { c.onStart(); });
        } else if (pass == 1 && life.started) {
          guarded(
              log_, [&] { return describeStep("per-frame step", c, node); }, [&] { c.onUpdate(); });
        }
      }
    }
  }
}

void Engine::runFrame() {
  ++frame_;
  clock_.advance(dt_);
  pointer_.beginFrame();
  for (EngineService* s : services_) guarded(log_, "platform service", [&] { s->onFrame(); });
  if (pointer_.wentDown(0)) pressButtons();
  startAndUpdate();
  scheduler_.tick();
  sweep();
  if (pendingLoad_) {
    const SceneEntry* entry = entryFor(*std::exchange(pendingLoad_, std::nullopt));
    if (entry) applyLoad(*entry);
  }
}

void Engine::setScreenSize(glm::vec2 pixels) {
  screenSize_ = glm::max(pixels, glm::vec2(1));
}

void Engine::pressButtons() {
  // The topmost button under the press, the one created last, takes the click.
  UiButton* hit = nullptr;
  for (const auto& node : nodes_) {
    if (node->destroyed() || !node->activeInHierarchy()) continue;
    for (const auto& c : node->components())
      if (auto* b = dynamic_cast<UiButton*>(c.get());
          b && b->enabled() && b->contains(pointer_.position(), screenSize_))
        hit = b;
  }
  if (hit) hit->onClick.invoke();
}

void Engine::sweep() {
  if (std::none_of(nodes_.begin(), nodes_.end(), [](const auto& n) { return n->destroyed(); }))
    return;
  for (auto& n : nodes_)
    if (n->destroyed() && n->parentNode() && !n->parentNode()->destroyed()) n->setParent(nullptr);
  std::erase_if(nodes_, [](const auto& n) { return n->destroyed(); });
}

}  // namespace quarterturn::engine
