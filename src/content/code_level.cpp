// Pieces stand in a row across the screen; each is a root object holding one body whose
// children are unit-cube parts with box colliders, so a tap's grandparent is the piece.
#include "content/code_level.h"

#include "check/Checker.h"
#include "engine/binding.h"
#include "engine/camera.h"
#include "engine/presentation.h"
#include "engine/ui_button.h"
#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"
#include "rig/cube.h"
#include "rig/eventFunc.h"
#include "services/gaManager.h"
#include "wallet/scoreManager.h"

namespace quarterturn::content {
namespace {

// Builds a playable level from objects and components made in code. codeLevelScene keeps a design
// inside a scene entry, and when that entry is built buildCodeLevel makes the camera, the rig, the
// pieces, the check, the win panel and the wallet. Components are joined by handles, but the check
// and the buttons are bound by component and operation names given as text, so the compiler does
// not catch a misspelt one. screenPositionOf gives callers the point to press for a named object.
constexpr double kPieceSpacing = 3.0;

engine::Node& makePiece(engine::Engine& e, const PieceSpec& design, std::size_t index,
                        std::size_t count) {
  // Centres the row on x = 0: two pieces stand at -1.5 and 1.5, three at -3, 0 and 3. The index
  // becomes a double first, since an unsigned subtraction could not go below zero.
  const double x =
      (static_cast<double>(index) - static_cast<double>(count - 1) / 2) * kPieceSpacing;
  const std::string name = design.name.empty() ? "Cube" + std::to_string(index + 1) : design.name;
  engine::Node& piece = e.createObject(name);
  piece.setTag(design.tag);
  piece.setLocalPosition({x, 0, 0});
  piece.setLocalEulerAngles(design.startEuler);
  engine::Node& body = e.createObject(name + " Body", &piece);
  // An L of three unit cubes, so that the piece's orientation can be seen.
  const glm::dvec3 parts[] = {{0, 0, 0}, {0.5, 0, 0}, {0, 0.5, 0}};
  int n = 0;
  for (const auto& p : parts) {
    engine::Node& part = e.createObject(name + " Part" + std::to_string(n++), &body);
    part.setLocalPosition(p);
    // Half-size cubes with centres 0.5 apart touch face to face without overlapping.
    part.setLocalScale(glm::dvec3(0.5));
    part.setCollider({});
  }
  auto& rig = piece.add<cube>();
  // Names and fields are paired by position, so both lists must keep the same order.
  const char* pivots[] = {"Left", "Right", "Up", "Down"};
  host::Object cube::*fields[] = {&cube::Left, &cube::Right, &cube::Up, &cube::Down};
  for (int i = 0; i < 4; ++i) {
    // Made without the piece as parent, so turning the piece does not carry its pivots along,
    // though they share its position.
    engine::Node& pivot = e.createObject(name + pivots[i]);
    pivot.setLocalPosition({x, 0, 0});
    rig.*fields[i] = pivot.handle();
  }
  return piece;
}

}  // namespace

void buildCodeLevel(engine::Engine& e, const CodeLevelSpec& design) {
  engine::Node& camera = e.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.setLocalPosition({0, 0, -10});
  camera.add<engine::PerspectiveCamera>();

  engine::Node& rigNode = e.createObject("Rig");
  auto& swipe = rigNode.add<SwipeDetector>();
  rigNode.add<control2>();
  auto& switches = rigNode.add<eventFunc>();
  // Stands in for the level intro's animation event: recognition comes on once the level
  // manager's first frame has switched it off.
  e.scheduler().callLater(switches, "enableControll", 0.0f);
  // Stops when either the design's pieces or the detector's slots run out; with two pieces, the
  // later slots are left untouched.
  for (std::size_t i = 0; i < design.pieces.size() && i < kPieces.size(); ++i)
    swipe.*kPieces[i] = makePiece(e, design.pieces[i], i, design.pieces.size()).handle();

  engine::Node& checkerNode = e.createObject("Checker");
  auto& checker = checkerNode.add<Checker>();
  engine::bindOperation(e, checker.funcToExec, checkerNode.handle(), "Checker", design.check);

  engine::Node& flow = e.createObject("Level Manager");
  auto& manager = flow.add<levelManager>();
  engine::Node& panel = e.createObject("Win Panel");
  // The panel starts hidden, and the buttons made under it below are hidden with it until it is
  // shown.
  panel.setActive(false);
  manager.winPanel = panel.handle();
  // The name serves as both object name and caption, while `op` is the operation called on the
  // level manager, so the spellings may differ: "Restart" calls "restart".
  auto button = [&](const char* name, double x, const char* op) {
    auto& b = e.createObject(name, &panel).add<engine::UiButton>();
    b.rect = {{x, 0.4}, {0, 0}, {240, 120}};
    b.text = name;
    engine::bindOperation(e, b.onClick, flow.handle(), "levelManager", op);
  };
  button("Next", 0.7, "Next");
  button("Restart", 0.3, "restart");
  auto animated = [&](const char* name) {
    return host::Ref<host::Animator>(e.createObject(name).add<engine::TriggerAnimator>());
  };
  manager.Cube1 = animated("Cube1 Win");
  manager.Cube2 = animated("Cube2 Win");
  auto effect = [&](const char* name) {
    return host::Ref<host::ParticleEffect>(e.createObject(name).add<engine::BurstEffect>());
  };
  manager.L7efla = effect("L7efla");
  manager.L7eflaChelal1 = effect("L7eflaChelal1");
  manager.L7eflaChelal2 = effect("L7eflaChelal2");

  e.createObject("Level Number").add<engine::Label>().setText("LEVEL " + design.levelText);
  engine::Node& wallet = e.createObject("Wallet");
  wallet.add<scoreManager>().DiamondToAddEachLevel = design.reward;
  e.createObject("DiNumber").add<engine::Label>();
  engine::Node& diamondAn = e.createObject("DiamondAn");
  diamondAn.add<engine::TriggerAnimator>();
  diamondAn.add<DiamonAn>();

  engine::Node& analytics = e.createObject("Analytics");
  analytics.add<initGA>();
  analytics.add<gaManager>();
}

engine::SceneEntry codeLevelScene(int buildIndex, std::string name, CodeLevelSpec design) {
  // The entry owns its design and buildCodeLevel only reads it, so the same scene can be built
  // again on a later load.
  return {buildIndex, std::move(name),
          [design = std::move(design)](engine::Engine& e) { buildCodeLevel(e, design); }};
}

glm::vec2 screenPositionOf(engine::Engine& e, std::string_view objectName) {
  const engine::Node* node = e.findNode(objectName);
  const host::Camera* camera = e.scenes().mainCamera();
  // A missing object or main camera is reported only by this value, so a caller unsure of the name
  // has to compare against it.
  if (!node || !camera) return {-1, -1};
  return camera->worldToScreenPoint(glm::vec3(node->worldPosition()));
}

}  // namespace quarterturn::content
