// Drawing agrees with picking: where a press on a piece lands, that piece is drawn, and the
// engine's ray there hits that same piece, on a tall phone and on a wide monitor.
#include "engine/node.h"
#include "screen_fixture.h"

namespace quarterturn::testing {
namespace {

class DrawingAgreesWithPicking : public ScreenFixture,
                                 public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(DrawingAgreesWithPicking, OnEveryPieceOfEveryLevel) {
  setScreen(GetParam());
  for (const auto& entry : e().sceneList()) {
    if (entry.buildIndex == 0) continue;  // the menu has no pieces to turn
    ASSERT_TRUE(e().loadNow(entry.buildIndex));
    frames(1);
    SCOPED_TRACE(entry.name);
    const view::FrameView& v = build();
    const Image ids = drawIds(v);
    const auto pieces = frontend::rigPieces();
    ASSERT_FALSE(pieces.empty());
    for (const host::Object& piece : pieces) {
      // What `press @CubeN` presses.
      const glm::vec2 at = screenPointOf(piece);
      const glm::ivec4 px = ids.at(at);
      const auto id = static_cast<std::uint32_t>(px.r | px.g << 8 | px.b << 16);
      ASSERT_GT(id, 0u) << piece->name() << ": nothing drawn at " << at.x << "," << at.y;
      const auto& shapes = game.content().extras.shapes();
      ASSERT_LE(id, shapes.size());
      EXPECT_EQ(frontend::pieceOf(shapes[id - 1].object), piece)
          << piece->name() << ": " << shapes[id - 1].object->name() << " is drawn there";
      const auto hit = e().physics().raycast(e().scenes().mainCamera()->screenPointToRay(at));
      ASSERT_TRUE(hit) << piece->name() << ": the tap hits nothing";
      EXPECT_EQ(frontend::pieceOf(hit->object), piece) << piece->name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawingAgreesWithPicking,
                         ::testing::Values(glm::ivec2(360, 840), glm::ivec2(640, 360)));

}  // namespace
}  // namespace quarterturn::testing
