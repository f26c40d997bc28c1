// Draws hand-made frames offscreen and checks the pixels that matter: lit cubes, backdrop,
// panels, text, invisible things and the piece-id pass. Needs Mesa's EGL; without it the
// tests fail rather than skip, so CI cannot pass silently without drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <memory>

#include "render/gl_program.h"
#include "render/offscreen.h"
#include "render/renderer.h"

namespace quarterturn::render {
namespace {

constexpr glm::ivec2 kSize{256, 256};
using Rgba = std::array<int, 4>;

// A camera five units in front of the origin, x to the right as in the game.
view::FrameView camera() {
  view::FrameView frame;
  frame.screen = kSize;
  frame.cameraPosition = {0, 0, -5};
  frame.view = glm::scale(glm::mat4(1), {-1, 1, 1}) *
               glm::lookAt(frame.cameraPosition, glm::vec3(0), glm::vec3(0, 1, 0));
  frame.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  return frame;
}

void addPiece(view::FrameView& frame, std::uint32_t id, glm::vec3 at, float opacity,
              glm::vec4 color, view::Mark mark) {
  view::PieceView piece;
  piece.id = id;
  piece.world = glm::translate(glm::mat4(1), at);
  piece.opacity = opacity;
  piece.firstCube = static_cast<std::uint32_t>(frame.cubes.size());
  piece.cubeCount = 2;
  frame.cubes.push_back({{-0.5f, 0, 0}, color, mark});
  frame.cubes.push_back({{0.5f, 0, 0}, color, view::Mark::None});
  frame.pieces.push_back(piece);
}

view::UiView ui(view::UiKind kind, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  view::UiView e;
  e.kind = kind;
  e.min = min;
  e.max = max;
  e.color = color;
  e.cornerRadius = 8;
  return e;
}

// Where a world point lands, as (column, row) of the top-down image.
glm::ivec2 pixelOf(const view::FrameView& frame, glm::vec3 world) {
  const glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * glm::vec2(kSize);
  return {static_cast<int>(pixel.x), kSize.y - 1 - static_cast<int>(pixel.y)};
}
// Top-down image position of a framebuffer pixel (origin bottom left).
glm::ivec2 fromBottom(glm::vec2 p) {
  return {static_cast<int>(p.x), kSize.y - 1 - static_cast<int>(p.y)};
}

Rgba at(const std::vector<std::uint8_t>& image, glm::ivec2 p) {
  const std::size_t i =
      (static_cast<std::size_t>(p.y) * kSize.x + static_cast<std::size_t>(p.x)) * 4;
  return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}
int distance(Rgba a, Rgba b) {
  int d = 0;
  for (std::size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
  return d;
}

class OffscreenDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = OffscreenContext::create(kSize, contextError_).release();
    if (context_ == nullptr) return;
    renderer_ = new Renderer;
    rendererOk_ = renderer_->init(rendererError_);
  }
  static void TearDownTestSuite() {
    if (renderer_ != nullptr) renderer_->shutdown();
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(context_, nullptr) << "no offscreen GL ES 3 context: " << contextError_;
    ASSERT_TRUE(rendererOk_) << rendererError_;
  }

  static std::vector<std::uint8_t> draw(const view::FrameView& frame) {
    context_->bindForDrawing();
    renderer_->draw(frame);
    return context_->readRgba();
  }
  static std::vector<std::uint8_t> drawIds(const view::FrameView& frame) {
    context_->bindForIds();
    renderer_->drawPieceIds(frame);
    return context_->readIds();
  }

  static OffscreenContext* context_;
  static Renderer* renderer_;
  static bool rendererOk_;
  static std::string contextError_, rendererError_;
};

OffscreenContext* OffscreenDraw::context_ = nullptr;
Renderer* OffscreenDraw::renderer_ = nullptr;
bool OffscreenDraw::rendererOk_ = false;
std::string OffscreenDraw::contextError_, OffscreenDraw::rendererError_;

const glm::vec4 kCubeColor{0.90f, 0.34f, 0.18f, 1};
const glm::vec4 kPanelColor{0.10f, 0.70f, 0.30f, 1};
constexpr std::uint32_t kPieceId = 0x0A0B0C;
constexpr std::uint32_t kHiddenId = 0x77;

// One piece of two cubes (the left one marked), a panel, a line of text, and a hidden piece
// and panel that must leave no trace.
view::FrameView sceneFrame() {
  view::FrameView frame = camera();
  addPiece(frame, kPieceId, {0, 0.8f, 0}, 1, kCubeColor, view::Mark::Dot);
  addPiece(frame, kHiddenId, {0, -1.6f, 0}, 0, {1, 0, 1, 1}, view::Mark::None);
  frame.ui.push_back(ui(view::UiKind::Panel, {10, 10}, {90, 60}, kPanelColor));
  view::UiView text = ui(view::UiKind::Text, {100, 8}, {250, 62}, {1, 1, 1, 1});
  text.text = "WIN";
  text.fontSize = 40;
  frame.ui.push_back(text);
  view::UiView hidden = ui(view::UiKind::Button, {180, 200}, {250, 250}, {1, 0, 1, 1});
  hidden.opacity = 0;
  frame.ui.push_back(hidden);
  return frame;
}

TEST_F(OffscreenDraw, ShowsLitCubesPanelAndTextOverTheBackdrop) {
  const view::FrameView frame = sceneFrame();
  const std::vector<std::uint8_t> empty = draw(camera());
  const std::vector<std::uint8_t> image = draw(frame);

  // The unmarked cube's front face (the camera is on the -z side).
  const Rgba cube = at(image, pixelOf(frame, {0.5f, 0.8f, -0.5f}));
  const Rgba authored{230, 87, 46, 255};
  EXPECT_LT(distance(cube, authored), 60) << cube[0] << "," << cube[1] << "," << cube[2];
  EXPECT_GT(distance(cube, at(empty, pixelOf(frame, {0.5f, 0.8f, -0.5f}))), 60);
  EXPECT_GT(cube[0], cube[1]);
  EXPECT_GT(cube[1], cube[2]);

  // The marked cube's centre carries the light dot, brighter than the plain face.
  const Rgba dot = at(image, pixelOf(frame, {-0.5f, 0.8f, -0.5f}));
  EXPECT_GT(dot[1], cube[1] + 60);

  const glm::ivec2 corner{2, 2};
  EXPECT_LE(distance(at(image, corner), at(empty, corner)), 1);
  EXPECT_EQ(at(image, corner)[3], 255);

  EXPECT_LE(distance(at(image, fromBottom({50, 35})), {26, 179, 77, 255}), 1);

  int textPixels = 0;
  for (int x = 100; x < 250; ++x) {
    for (int y = 8; y < 62; ++y)
      textPixels += distance(at(image, fromBottom({x, y})), {255, 255, 255, 255}) <= 8;
  }
  EXPECT_GT(textPixels, 200);

  // The hidden piece and the hidden button leave the backdrop as it was.
  const glm::ivec2 hiddenPiece = pixelOf(frame, {0.5f, -1.6f, -0.5f});
  EXPECT_LE(distance(at(image, hiddenPiece), at(empty, hiddenPiece)), 1);
  EXPECT_LE(distance(at(image, fromBottom({215, 225})), at(empty, fromBottom({215, 225}))), 1);
}

TEST_F(OffscreenDraw, PieceIdPassWritesIdsOnlyWherePiecesAre) {
  const view::FrameView frame = sceneFrame();
  const std::vector<std::uint8_t> ids = drawIds(frame);
  for (const glm::vec3 point : {glm::vec3{0.5f, 0.8f, -0.5f}, glm::vec3{-0.5f, 0.8f, -0.5f}}) {
    EXPECT_EQ(at(ids, pixelOf(frame, point)), (Rgba{0x0C, 0x0B, 0x0A, 255}));
  }
  EXPECT_EQ(at(ids, {2, 2}), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(at(ids, pixelOf(frame, {0.5f, -1.6f, -0.5f})), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(at(ids, fromBottom({50, 35})), (Rgba{0, 0, 0, 0}));  // no screen elements
}

TEST_F(OffscreenDraw, TranslucentPiecesBlendWithTheBackdrop) {
  view::FrameView frame = camera();
  addPiece(frame, 1, {0, 0, 0}, 0.5f, kCubeColor, view::Mark::None);
  const glm::ivec2 p = pixelOf(frame, {0.5f, 0, -0.5f});
  const Rgba ghost = at(draw(frame), p);
  frame.pieces[0].opacity = 1;
  const Rgba solid = at(draw(frame), p);
  const Rgba backdrop = at(draw(camera()), p);
  // About half way from the backdrop to the solid colour (the ghost's faint sheen lifts it a
  // little). Only the front face blends: with the faces behind it the mix would pass 0.75.
  for (std::size_t c = 0; c < 3; ++c) {
    if (std::abs(solid[c] - backdrop[c]) < 30) continue;
    const double t = static_cast<double>(ghost[c] - backdrop[c]) / (solid[c] - backdrop[c]);
    EXPECT_GT(t, 0.4) << c;
    EXPECT_LT(t, 0.7) << c;
  }
}

TEST_F(OffscreenDraw, EitherHandednessOfViewDrawsAndLightsTheSame) {
  // Without the mirror the view is right-handed and the picture is flipped left to right;
  // the faces must still be drawn, and lit from the screen's upper left.
  view::FrameView mirrored = camera();
  // The first cube sits on the camera's axis, so both views see it from the same angle.
  addPiece(mirrored, kPieceId, {0.5f, 0, 0}, 1, kCubeColor, view::Mark::None);
  view::FrameView plain = mirrored;
  plain.view = glm::lookAt(plain.cameraPosition, glm::vec3(0), glm::vec3(0, 1, 0));
  const glm::vec3 face{0.1f, 0.1f, -0.5f};
  const glm::ivec2 a = pixelOf(mirrored, face), b = pixelOf(plain, face);
  ASSERT_NEAR(a.x, kSize.x - 1 - b.x, 1);
  EXPECT_LE(distance(at(draw(mirrored), a), at(draw(plain), b)), 2);
  EXPECT_EQ(at(drawIds(plain), b), (Rgba{0x0C, 0x0B, 0x0A, 255}));
}

TEST_F(OffscreenDraw, DrawsTheSameAfterARebuild) {
  const view::FrameView frame = sceneFrame();
  const std::vector<std::uint8_t> before = draw(frame);
  renderer_->shutdown();
  std::string error;
  ASSERT_TRUE(renderer_->init(error)) << error;
  EXPECT_EQ(draw(frame), before);
}

TEST_F(OffscreenDraw, AFullFrameTakesAHandfulOfDrawCalls) {
  view::FrameView frame = sceneFrame();
  addPiece(frame, 3, {0, -0.8f, 0}, 0.5f, kCubeColor, view::Mark::Star);
  frame.bursts.push_back({{0, 0, 0}, 0.4f, 1, 1});
  frame.bursts.push_back({{1, 0, 0}, 0.9f, 2, 1});
  draw(frame);
  // Backdrop, opaque cubes, translucent depth and colour, sparks, screen layer.
  EXPECT_EQ(renderer_->lastStats().drawCalls, 6);
}

TEST_F(OffscreenDraw, TheSelectedPieceIsBrighterAndGlowsPastItsOutline) {
  view::FrameView frame = camera();
  addPiece(frame, kPieceId, {0, 0, 0}, 1, {0.16f, 0.20f, 0.36f, 1}, view::Mark::None);  // navy
  const glm::ivec2 face = pixelOf(frame, {0.5f, 0, -0.5f});
  const glm::ivec2 outside = pixelOf(frame, {0, 0.56f, -0.5f});  // just above the top edge
  const std::vector<std::uint8_t> plain = draw(frame);
  const int plainCalls = renderer_->lastStats().drawCalls;
  frame.pieces[0].highlighted = true;
  const std::vector<std::uint8_t> selected = draw(frame);
  EXPECT_EQ(renderer_->lastStats().drawCalls, plainCalls + 1);  // the halo
  for (std::size_t c = 0; c < 3; ++c) EXPECT_GT(at(selected, face)[c], at(plain, face)[c]) << c;
  // Warm: the halo lifts red over the backdrop, more than blue.
  const Rgba glow = at(selected, outside), backdrop = at(plain, outside);
  EXPECT_GT(glow[0] - backdrop[0], 30);
  EXPECT_GT(glow[0] - backdrop[0], glow[2] - backdrop[2]);
  // The id pass sees the piece, not its halo.
  EXPECT_EQ(at(drawIds(frame), outside), (Rgba{0, 0, 0, 0}));
}

// The piece a hint points at is outlined in a colour of its own, not the selection's warm one,
// and a piece both selected and hinted still shows the hint's.
TEST_F(OffscreenDraw, TheHintedPieceGlowsMintNotWarm) {
  view::FrameView frame = camera();
  addPiece(frame, kPieceId, {0, 0, 0}, 1, {0.16f, 0.20f, 0.36f, 1}, view::Mark::None);
  const glm::ivec2 outside = pixelOf(frame, {0, 0.56f, -0.5f});
  const Rgba backdrop = at(draw(frame), outside);
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected too" : "hinted only");
    frame.pieces[0].highlighted = selected;
    frame.pieces[0].hinted = true;
    const Rgba glow = at(draw(frame), outside);
    EXPECT_GT(glow[1] - backdrop[1], 30);
    EXPECT_GT(glow[1] - backdrop[1], glow[0] - backdrop[0]);  // green over red: mint
    EXPECT_EQ(at(drawIds(frame), outside), (Rgba{0, 0, 0, 0}));
  }
}

TEST_F(OffscreenDraw, TooManyCubesAreClampedWithOneWarning) {
  view::FrameView frame = camera();
  view::PieceView piece;
  piece.id = 1;
  piece.cubeCount = 600;
  frame.cubes.assign(600, view::CubeView{});
  frame.pieces.push_back(piece);
  ::testing::internal::CaptureStderr();
  draw(frame);
  const int instances = renderer_->lastStats().instances;
  draw(frame);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(instances, 1 + 512);  // the backdrop and the cubes that fit
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("cubes"), std::string::npos) << said;
}

TEST_F(OffscreenDraw, ABrokenShaderFailsWithItsLog) {
  GlProgram program;
  std::string error;
  EXPECT_FALSE(
      program.build("broken", "//@vertex\nvoid main() { nonsense; }\n//@fragment\n", error));
  EXPECT_NE(error.find("broken vertex shader does not compile"), std::string::npos) << error;
  EXPECT_NE(error.find("nonsense"), std::string::npos) << error;
  EXPECT_EQ(program.id(), 0u);
}

}  // namespace
}  // namespace quarterturn::render
