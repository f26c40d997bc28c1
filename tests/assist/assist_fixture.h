// The shipped scenes on an in-memory engine, played the way a player plays them: pointer
// swipes at the pieces and presses on the buttons.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "content/game_scenes.h"
#include "engine/engine.h"
#include "engine/memory_services.h"
#include "engine/ui_button.h"
#include "host/physics.h"
#include "host/presentation.h"
#include "rig/SwipeDetector.h"
#include "rig/level_model.h"
#include "support/gestures.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace quarterturn::testing {

class AssistGame : public ::testing::Test {
 protected:
  AssistGame() { content::addGameScenes(e, content); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) e.runFrame();
  }
  bool until(const std::function<bool()>& done, int patience = 1200) {
    for (int i = 0; i < patience && !done(); ++i) e.runFrame();
    return done();
  }
  static bool unlocked() {
    const SwipeDetector* rig = SwipeDetector::instance.get();
    return rig && rig->enabled() && rig->isControllActive;
  }
  bool settled() { return e.routines().runningRoutines() == 0; }
  // Loads a level and waits, as autoplay does, until the player may turn the pieces.
  void open(int buildIndex) {
    ASSERT_TRUE(e.loadNow(buildIndex));
    e.runFrame();
    ASSERT_TRUE(until([&] { return unlocked() && settled(); })) << "level " << buildIndex;
  }
  host::Object piece(std::size_t i) { return liveModel()->pieces.at(i).object; }
  // A swipe on the piece's screen point; returns once the turn and its check are over.
  void swipe(std::size_t pieceIndex, tools::Swipe s) {
    gestures.swipe(piece(pieceIndex), s);
    ASSERT_TRUE(until([&] { return settled(); }));
    frames(2);
  }
  // A tap on a screen button by its object's name.
  void press(std::string_view button) {
    engine::Node* node = e.findNode(button);
    ASSERT_TRUE(node) << button;
    const auto* b = node->handle().getComponent<engine::UiButton>();
    ASSERT_TRUE(b) << button;
    gestures.tap(b->centre(e.screenSize()));
  }
  // Where the pieces stand, read from their transforms; empty while any is between turns.
  std::vector<tools::Orientation> arrangement() {
    std::vector<tools::Orientation> now;
    for (const ModelPiece& p : liveModel()->pieces) {
      const auto o = tools::orientationOfEuler(p.object->localEulerAngles());
      if (!o) return {};
      now.push_back(*o);
    }
    return now;
  }
  std::string textOf(std::string_view name) {
    engine::Node* node = e.findNode(name);
    const auto* label = node ? node->handle().getComponent<host::TextLabel>() : nullptr;
    return label ? label->text() : "<none>";
  }

  // The engine's share service, a clipboard that keeps what it is given.
  static engine::EngineConfig keepingShares(engine::RecordingShare*& kept) {
    engine::EngineConfig config;
    auto share = std::make_unique<engine::RecordingShare>();
    kept = share.get();
    config.share = std::move(share);
    return config;
  }

  content::GameContent content;  // outlives the engine, whose scene list refers to it
  engine::RecordingShare* shares = nullptr;
  engine::Engine e{keepingShares(shares)};
  Gestures gestures{e};
};

}  // namespace quarterturn::testing
