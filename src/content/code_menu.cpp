// Until scene files exist, the menu and a full list of placeholder levels come from code.
#include "content/code_menu.h"

#include "content/code_level.h"
#include "engine/binding.h"
#include "engine/presentation.h"
#include "engine/ui_button.h"
#include "flow/levelManager.h"
#include "flow/mainNext.h"
#include "flow/progression.h"
#include "services/fbInit.h"
#include "services/gaManager.h"
#include "wallet/scoreManager.h"

namespace quarterturn::content {

// Assembles the menu scene and the list of placeholder levels that follows it. The animated
// elements and buttons hang under one menu object, whose mainNext component is the target of every
// button, while the level manager, wallet and services are objects of their own. addCodeSceneList
// registers this scene first and then the code levels.
void buildCodeMenu(engine::Engine& e) {
  engine::Node& menu = e.createObject("Menu");
  auto& screen = menu.add<mainNext>();
  host::Ref<host::Animator>* elements[] = {&screen.shape, &screen.shape2, &screen.logo,
                                           &screen.next,  &screen.cube1,  &screen.cube2};
  const char* names[] = {"shape", "shape2", "logo", "next", "cube1", "cube2"};
  // Fields and names are matched by position, so a new element needs an entry in both lists and a
  // higher count here.
  for (int i = 0; i < 6; ++i)
    *elements[i] =
        host::Ref<host::Animator>(e.createObject(names[i], &menu).add<engine::TriggerAnimator>());
  e.createObject("Level Manager").add<levelManager>();
  auto button = [&](const char* name, double y, std::initializer_list<const char*> ops) {
    auto& b = e.createObject(name, &menu).add<engine::UiButton>();
    b.rect = {{0.5, y}, {0, 0}, {360, 120}};
    b.text = name;
    // Operations are bound in the order listed, so "Next" gets "animate" before "Next".
    for (const char* op : ops) engine::bindOperation(e, b.onClick, menu.handle(), "mainNext", op);
  };
  button("Next", 0.3, {"animate", "Next"});
  button("Continue", 0.15, {"animate2", "Continue"});
  e.createObject("Wallet").add<scoreManager>();
  e.createObject("DiNumber").add<engine::Label>();
  engine::Node& services = e.createObject("Services");
  services.add<initGA>();
  services.add<gaManager>();
  e.createObject("Social").add<fbInit>();
}

engine::SceneEntry codeMenuScene() {
  return {0, "Menu", buildCodeMenu};
}

void addCodeSceneList(engine::Engine& e) {
  e.addScene(codeMenuScene());
  // The index, scene name and shown number all come from k: 7 gives build index 7, "Level7" and
  // "LEVEL 7".
  for (int k = 1; k <= kLastLevel; ++k) {
    CodeLevelSpec design{"ConditionLevel1", {{{}, "", "Untagged"}, {{}, "", "Untagged"}}};
    design.levelText = std::to_string(k);
    e.addScene(codeLevelScene(k, "Level" + std::to_string(k), design));
  }
}

}  // namespace quarterturn::content
