// The menu and forty code levels on a journaled engine: for tests of the level flow.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "content/code_menu.h"
#include "flow/levelManager.h"
#include "support/journal.h"

namespace quarterturn::testing {

// Drives scenes by build index on an engine that journals its services, log and scene events, then
// reads labels or searches that journal. The constructor adds the scene list first, so a test can
// launch at once.
class FlowFixture : public ::testing::Test {
 protected:
  explicit FlowFixture(std::string dataPath = "/data/") : j(std::move(dataPath)) {
    content::addCodeSceneList(e());
  }
  engine::Engine& e() { return *j.e; }
  host::Prefs& prefs() { return e().prefs(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().runFrame();
  }
  void launch(int buildIndex) {
    e().loadNow(buildIndex);
    frames(1);
  }
  std::string text(std::string_view object) {
    engine::Node* n = e().findNode(object);
    auto* label = n ? n->handle().getComponent<host::TextLabel>() : nullptr;
    return label ? label->text() : "<none>";
  }
  levelManager& flow() { return *levelManager::instance; }
  bool journaled(std::string_view entry) const {
    return std::find(j.journal.begin(), j.journal.end(), entry) != j.journal.end();
  }
  // Matches by prefix alone: "scene 1" also counts "scene 12 ...", while "scene 1 " with its space
  // does not.
  long journalCount(std::string_view prefix) const {
    return std::count_if(j.journal.begin(), j.journal.end(),
                         [&](const std::string& s) { return s.starts_with(prefix); });
  }

  JournaledEngine j;
};

}  // namespace quarterturn::testing
