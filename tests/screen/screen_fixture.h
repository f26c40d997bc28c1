// The shipped game drawn offscreen: one GL context for the whole test program, frames of
// the live engine drawn by the game's renderer, pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "frontend/rig_pieces.h"
#include "render/offscreen.h"
#include "render/renderer.h"
#include "view/frame_view_builder.h"

namespace quarterturn::testing {

struct Image {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba;  // rows top to bottom

  // Screen pixels have y up, as the game's do.
  glm::ivec4 at(glm::vec2 screen) const {
    const int x = std::clamp(static_cast<int>(screen.x), 0, size.x - 1);
    const int y = std::clamp(size.y - 1 - static_cast<int>(screen.y), 0, size.y - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

inline int distance(glm::ivec4 a, glm::ivec4 b) {
  const glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
  return std::max({d.x, d.y, d.z});
}

class ScreenFixture : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { release(); }
  void SetUp() override { makeContext({720, 1280}); }

  // A context of the screen's size, with the renderer's resources in it. No display is
  // needed; where there is no GL at all the test fails, it does not skip.
  static void makeContext(glm::ivec2 size) {
    if (context_ && context_->size() == size) return;
    release();
    std::string error;
    context_ = render::OffscreenContext::create(size, error).release();
    ASSERT_NE(context_, nullptr) << "no offscreen GL ES 3 context: " << error;
    renderer_ = new render::Renderer();
    ASSERT_TRUE(renderer_->init(error)) << error;
  }
  static void release() {
    if (renderer_) renderer_->shutdown();
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }

  ScreenFixture() : game(app::GameOptions{}, sink) {}

  engine::Engine& e() { return game.engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().runFrame();
  }
  void setScreen(glm::ivec2 size) {
    e().setScreenSize(glm::vec2(size));
    makeContext(size);
  }
  view::FrameView& build() {
    view::buildFrameView(e(), game.content().extras, frontend::tappedPiece(), frame);
    return frame;
  }
  Image draw(const view::FrameView& v) {
    EXPECT_EQ(context_->size(), v.screen);
    context_->bindForDrawing();
    renderer_->draw(v);
    return {v.screen, context_->readRgba()};
  }
  Image drawIds(const view::FrameView& v) {
    context_->bindForIds();
    renderer_->drawPieceIds(v);
    return {v.screen, context_->readIds()};
  }
  // The same screen with nothing on it: what "background" looks like here.
  Image drawBackground(const view::FrameView& v) {
    view::FrameView empty;
    empty.screen = v.screen;
    empty.view = v.view;
    empty.projection = v.projection;
    return draw(empty);
  }
  glm::vec2 screenPointOf(const host::Object& object) {
    return e().scenes().mainCamera()->worldToScreenPoint(object->position());
  }

  std::ostringstream sink;
  app::Game game;
  view::FrameView frame;

  static inline render::OffscreenContext* context_ = nullptr;
  static inline render::Renderer* renderer_ = nullptr;
};

}  // namespace quarterturn::testing
