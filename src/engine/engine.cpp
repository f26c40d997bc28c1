// The frame loop: input, first-frame steps, per-frame steps, routines and delayed calls,
// then the scene change that was requested during the frame.
#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <span>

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
  host::Component* firstOfKind(
      const std::function<bool(const host::Component&)>& isKind) const override {
    return e_.firstOfKind(isKind);
  }
  void forEachComponent(const std::function<bool(host::Component&)>& visit) const override {
    for (const auto& node : e_.nodes_) {
      if (node->destroyed() || !node->activeInHierarchy()) continue;
      for (const auto& c : node->components())
        if (visit(*c)) return;
    }
  }
  void dress(const host::Object& target, const host::Object& look, bool withParts) override {
    e_.dress(dynamic_cast<Node&>(*target), dynamic_cast<const Node&>(*look), withParts);
  }
  host::Camera* mainCamera() const override {
    // The first tagged active object's first camera, if that one is on: a node whose first
    // camera is off is passed over, whatever cameras follow it there.
    PerspectiveCamera* found = nullptr;
    const Node* seen = nullptr;
    e_.walkKind(
        [](const host::Component& c) {
          return dynamic_cast<const PerspectiveCamera*>(&c) != nullptr;
        },
        [&](host::Component& c, Node& node) {
          if (&node == seen || node.tag() != "MainCamera") return false;
          seen = &node;
          auto& cam = dynamic_cast<PerspectiveCamera&>(c);
          if (cam.enabled()) found = &cam;
          return found != nullptr;
        });
    if (found) found->screenSize = e_.screenSize_;
    return found;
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
      social_(config.social ? std::move(config.social) : std::make_unique<ImmediateSocial>()),
      reportedShare_(*this,
                     config.share ? std::move(config.share) : std::make_unique<RecordingShare>()) {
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
  join(&reportedShare_.platform());
}

void Engine::ReportedShare::share(const std::string& text) {
  engine_.observer().textShared(text);
  platform_->share(text);
}

Engine::~Engine() {
  // Handles held elsewhere (static instances) must read as none once we are gone, and the
  // components go before the services they may reach.
  for (auto& n : nodes_) n->markDestroyed();
  steps_.clear();
  kinds_.clear();
  named_.clear();
  colliders_.clear();
  nodes_.clear();
}

host::Scenes& Engine::scenes() {
  return *sceneAccess_;
}

Node& Engine::createObject(std::string name, Node* parent) {
  nodes_.push_back(std::make_unique<Node>(*this, std::move(name)));
  Node& node = *nodes_.back();
  node.order_ = nextOrder_++;
  named_[node.name()].push_back(&node);
  if (parent) node.setParent(parent);
  return node;
}

void Engine::dress(Node& target, const Node& look, bool withParts) {
  if (shapeKeeper_) shapeKeeper_->copyShape(look.handle(), target.handle());
  if (!withParts) return;
  // The children as they are now: copies made under a look dressed with itself stay out.
  const std::vector<Node*> parts = look.children();
  for (const Node* part : parts) {
    if (part->destroyed()) continue;
    Node& copy = createObject(target.name() + " " + part->name(), &target);
    copy.setTag(part->tag());
    copy.setLayer(part->layer());
    copy.setLocalPosition(part->localPosition());
    copy.setLocalRotation(part->localRotation());
    copy.setLocalScale(part->localScale());
    if (part->collider()) copy.setCollider(*part->collider());
    if (!part->activeSelf()) copy.setActive(false);
    dress(copy, *part, true);
  }
}

void Engine::destroy(Node& node) {
  node.markDestroyed();
  scheduler_.stopOrphans();
}

Node* Engine::findNode(std::string_view name) const {
  const auto it = named_.find(name);
  if (it == named_.end()) return nullptr;
  for (Node* n : it->second) {
    ++visits_;
    if (!n->destroyed() && n->activeInHierarchy()) return n;
  }
  return nullptr;
}

namespace {

template <class T>
bool before(const T& a, const T& b) {
  return a.node->order() != b.node->order() ? a.node->order() < b.node->order() : a.index < b.index;
}

bool earlier(const Node* a, const Node* b) {
  return a->order() < b->order();
}

// Nodes that go are most often the newest of their name.
void forget(std::vector<Node*>& list, const Node* node) {
  const auto it = std::find(list.rbegin(), list.rend(), node);
  if (it != list.rend()) list.erase(std::next(it).base());
}

// Slots are appended far more often than put between others: the newest node comes last.
template <class T>
typename std::vector<T>::iterator placeFor(std::vector<T>& list, const T& item) {
  if (list.empty() || before(list.back(), item)) return list.end();
  return std::lower_bound(list.begin(), list.end(), item, before<T>);
}

}  // namespace

host::Component& Engine::Slot::component() const {
  return *node->components()[index];
}

void Engine::onAttached(Node& node, std::size_t index) {
  const Slot slot{&node, static_cast<std::uint32_t>(index)};
  // Named first: clang warns of a call evaluated inside typeid.
  const host::Component& component = slot.component();
  const std::type_index type(typeid(component));
  auto kind =
      std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.type == type; });
  if (kind == kinds_.end()) kind = kinds_.insert(kinds_.end(), Kind{type, {}});
  kind->slots.insert(placeFor(kind->slots, slot), slot);
  if (building_) {
    pendingCreation_.emplace_back(&node, index);
  } else if (node.activeInHierarchy()) {
    create(node, index);
  }
}

void Engine::create(Node& node, std::size_t index) {
  if (node.lifecycle(index).created) return;
  node.lifecycle(index).created = true;
  insertStep({&node, static_cast<std::uint32_t>(index)});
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

void Engine::onDestroyed(Node& node) {
  sweepFrom_ = sweepFrom_ ? std::min(*sweepFrom_, node.order()) : node.order();
}

void Engine::onRenamed(Node& node, const std::string& oldName) {
  if (auto it = named_.find(oldName); it != named_.end()) {
    forget(it->second, &node);
    if (it->second.empty()) named_.erase(it);
  }
  auto& list = named_[node.name()];
  list.insert(std::lower_bound(list.begin(), list.end(), &node, earlier), &node);
}

void Engine::onColliderAdded(Node& node) {
  colliders_.insert(std::lower_bound(colliders_.begin(), colliders_.end(), &node, earlier), &node);
}

void Engine::onBecameRoot(Node& node) {
  if (node.order() < settledBelow_ && !node.destroyed()) settledRoot_ = true;
}

void Engine::insertStep(Slot slot) {
  const auto at = placeFor(steps_, slot);
  // A step put before the walk's place waits for the next pass, as it would have in a walk
  // of every node; the walk keeps its place.
  if (walkingSteps_ && at - steps_.begin() <= static_cast<std::ptrdiff_t>(stepCursor_))
    ++stepCursor_;
  steps_.insert(at, slot);
}

void Engine::walkKind(const KindTest& isKind, KindVisit visit, bool backwards) const {
  // Usually one type matches; with several, their lists merge by order. Drawn frames walk
  // kinds every frame, so the lists live on the stack, and the rare walk over more kinds
  // than that holds goes to the heap.
  constexpr std::size_t kOnStack = 8;
  std::size_t matching = 0;
  for (const Kind& k : kinds_)
    if (!k.slots.empty() && isKind(k.slots.front().component())) ++matching;
  std::array<const std::vector<Slot>*, kOnStack> stackLists{};
  std::array<std::size_t, kOnStack> stackAt{};
  std::vector<const std::vector<Slot>*> heapLists(matching > kOnStack ? matching : 0);
  std::vector<std::size_t> heapAt(matching > kOnStack ? matching : 0, 0);
  const std::span<const std::vector<Slot>*> lists =
      matching > kOnStack ? std::span(heapLists) : std::span(stackLists).first(matching);
  const std::span<std::size_t> at = matching > kOnStack ? std::span(heapAt) : std::span(stackAt);
  std::size_t filled = 0;
  for (const Kind& k : kinds_)
    if (!k.slots.empty() && isKind(k.slots.front().component())) lists[filled++] = &k.slots;
  for (;;) {
    std::size_t pick = lists.size();
    for (std::size_t l = 0; l < lists.size(); ++l) {
      const auto& list = *lists[l];
      if (at[l] == list.size()) continue;
      if (pick == lists.size()) {
        pick = l;
        continue;
      }
      const Slot& mine = list[backwards ? list.size() - 1 - at[l] : at[l]];
      const auto& best = *lists[pick];
      const Slot& theirs = best[backwards ? best.size() - 1 - at[pick] : at[pick]];
      if (backwards ? before(theirs, mine) : before(mine, theirs)) pick = l;
    }
    if (pick == lists.size()) return;
    const auto& list = *lists[pick];
    const Slot slot = list[backwards ? list.size() - 1 - at[pick] : at[pick]];
    ++at[pick];
    ++visits_;
    if (slot.node->destroyed() || !slot.node->activeInHierarchy()) continue;
    if (visit(slot.component(), *slot.node)) return;
  }
}

host::Component* Engine::firstOfKind(const KindTest& isKind) const {
  host::Component* found = nullptr;
  walkKind(isKind, [&](host::Component& c, Node&) {
    found = &c;
    return true;
  });
  return found;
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
  std::function<void(Engine&)> build = entry.build;
  if (entry.prepare && !guarded(
                           log_, [&] { return "loading scene '" + entry.name + "'"; },
                           [&] { build = entry.prepare(); }))
    return;
  // The old scene's objects go first, so the new scene's components find the process-wide
  // instances referring to no live object. What survived the last load is kept roots and
  // their descendants; only a node among them that became a root makes us look there.
  const auto from =
      settledRoot_
          ? nodes_.begin()
          : std::lower_bound(nodes_.begin(), nodes_.end(), settledBelow_,
                             [](const auto& n, std::uint64_t order) { return n->order() < order; });
  settledRoot_ = false;
  for (auto it = from; it != nodes_.end(); ++it) {
    Node& n = **it;
    ++visits_;
    if (!n.parentNode() && !n.kept() && !n.destroyed()) n.markDestroyed();
  }
  scheduler_.stopOrphans();
  sweep();
  settledBelow_ = nextOrder_;
  activeIndex_ = entry.buildIndex;
  activeName_ = entry.name;
  building_ = true;
  guarded(log_, "building scene '" + entry.name + "'", [&] { build(*this); });
  building_ = false;
  // Watchers hear of the scene before what its creation steps do.
  observer().sceneActivated(activeIndex_, activeName_);
  createPending();
}

void Engine::startAndUpdate() {
  // First-frame steps of every component due to start, then the per-frame steps. Steps
  // created during a pass join it when they come after its place, as in creation order.
  walkingSteps_ = true;
  for (int pass = 0; pass < 2; ++pass) {
    bool startedStill = false;  // a component with no per-frame step started
    for (stepCursor_ = 0; stepCursor_ < steps_.size(); ++stepCursor_) {
      ++visits_;
      const Slot slot = steps_[stepCursor_];
      Node& node = *slot.node;
      if (node.destroyed() || !node.activeInHierarchy()) continue;
      host::Component& c = slot.component();
      Node::Lifecycle& life = node.lifecycle(slot.index);
      if (!c.enabled()) continue;
      if (pass == 0 && !life.started) {
        life.started = true;
        startedStill = startedStill || !life.perFrame;
        guarded(
            log_, [&] { return describeStep("first-frame step", c, node); }, [&] { c.onStart(); });
      } else if (pass == 1 && life.started && life.perFrame) {
        guarded(
            log_, [&] { return describeStep("per-frame step", c, node); }, [&] { c.onUpdate(); });
      }
    }
    if (startedStill)
      std::erase_if(steps_, [](const Slot& s) {
        const Node::Lifecycle& life = s.node->lifecycle(s.index);
        return life.started && !life.perFrame;
      });
  }
  walkingSteps_ = false;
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
  walkKind([](const host::Component& c) { return dynamic_cast<const UiButton*>(&c) != nullptr; },
           [&](host::Component& c, Node&) {
             auto& b = dynamic_cast<UiButton&>(c);
             if (b.enabled() && b.contains(pointer_.position(), screenSize_)) hit = &b;
             return hit != nullptr;
           },
           true);
  if (hit) hit->onClick.invoke();
}

void Engine::sweep() {
  if (!sweepFrom_) return;
  // Every node destroyed since the last sweep comes at or after the lowest order marked,
  // and so does everything that refers to one in the ordered lists.
  const std::uint64_t from = *std::exchange(sweepFrom_, std::nullopt);
  const auto first =
      std::lower_bound(nodes_.begin(), nodes_.end(), from,
                       [](const auto& n, std::uint64_t order) { return n->order() < order; });
  for (auto it = first; it != nodes_.end(); ++it) {
    Node& n = **it;
    ++visits_;
    if (!n.destroyed()) continue;
    if (n.parentNode() && !n.parentNode()->destroyed()) n.setParent(nullptr);
    if (auto named = named_.find(n.name()); named != named_.end()) {
      forget(named->second, &n);
      if (named->second.empty()) named_.erase(named);
    }
  }
  auto gone = [](const Node* n) { return n->destroyed(); };
  auto tail = [from](auto& list, auto key) {
    return std::lower_bound(
        list.begin(), list.end(), from,
        [key](const auto& item, std::uint64_t order) { return key(item) < order; });
  };
  auto slotOrder = [](const Slot& s) { return s.node->order(); };
  for (Kind& k : kinds_) {
    const auto at = tail(k.slots, slotOrder);
    k.slots.erase(std::remove_if(at, k.slots.end(), [&](const Slot& s) { return gone(s.node); }),
                  k.slots.end());
  }
  std::erase_if(steps_, [&](const Slot& s) { return gone(s.node); });
  const auto colliderAt = tail(colliders_, [](const Node* n) { return n->order(); });
  colliders_.erase(std::remove_if(colliderAt, colliders_.end(), gone), colliders_.end());
  nodes_.erase(std::remove_if(first, nodes_.end(), [](const auto& n) { return n->destroyed(); }),
               nodes_.end());
}

}  // namespace quarterturn::engine
