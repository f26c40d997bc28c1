// Building cube instances: which cubes are drawn, in which run, and with what.
#include "render/cube_instances.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <vector>

namespace quarterturn::render {
namespace {

using view::Mark;

// One piece per (opacity, cube alpha) pair, each with a single cube.
view::FrameView framePieces(const std::vector<std::pair<float, float>>& opacityAndAlpha) {
  view::FrameView frame;
  std::uint32_t id = 1;
  for (const auto& [opacity, alpha] : opacityAndAlpha) {
    view::PieceView piece;
    piece.id = id++;
    piece.opacity = opacity;
    piece.firstCube = static_cast<std::uint32_t>(frame.cubes.size());
    piece.cubeCount = 1;
    frame.cubes.push_back({{0, 0, 0}, {0.5f, 0.5f, 0.5f, alpha}, Mark::None});
    frame.pieces.push_back(piece);
  }
  return frame;
}

TEST(CubeInstances, OpaqueRunComesFirstAndInvisibleCubesAreLeftOut) {
  // piece ids:               1 (ghost)   2         3 (gone)  4 (fading)  5 (clear cube)
  const view::FrameView frame = framePieces({{1, 0.5f}, {1, 1}, {0, 1}, {0.4f, 1}, {1, 0}});
  std::vector<CubeInstance> out(8);
  const CubeBatch batch = collectCubes(frame, out);
  ASSERT_EQ(batch.opaque, 1u);
  ASSERT_EQ(batch.translucent, 2u);
  EXPECT_FALSE(batch.overflowed);
  EXPECT_EQ(out[0].idColor[0], 2);
  EXPECT_FLOAT_EQ(out[0].color.a, 1);
  EXPECT_EQ(out[1].idColor[0], 1);
  EXPECT_FLOAT_EQ(out[1].color.a, 0.5f);
  EXPECT_EQ(out[2].idColor[0], 4);
  EXPECT_FLOAT_EQ(out[2].color.a, 0.4f);
}

TEST(CubeInstances, ModelPlacesTheCubeInItsPieceAndCarriesMarkAndHighlight) {
  view::FrameView frame;
  view::PieceView piece;
  piece.id = 0x0A0B0C;
  piece.world =
      glm::rotate(glm::translate(glm::mat4(1), {3, 0, 0}), glm::radians(90.0f), {0, 0, 1});
  piece.highlighted = true;
  piece.cubeCount = 1;
  frame.cubes.push_back({{1, 0, 0}, {1, 0, 0, 1}, Mark::Clock});
  frame.pieces.push_back(piece);
  std::vector<CubeInstance> out(1);
  ASSERT_EQ(collectCubes(frame, out).opaque, 1u);
  const glm::vec4 centre = out[0].model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 3, 1e-5);
  EXPECT_NEAR(centre.y, 1, 1e-5);
  EXPECT_EQ(out[0].params.x, static_cast<float>(Mark::Clock));
  EXPECT_EQ(out[0].params.y, 1);
  EXPECT_EQ(out[0].idColor, (std::array<std::uint8_t, 4>{0x0C, 0x0B, 0x0A, 255}));
}

TEST(CubeInstances, ClampsToCapacityAndToTheCubeList) {
  view::FrameView frame = framePieces({{1, 1}, {1, 1}, {1, 0.5f}});
  frame.pieces[2].cubeCount = 40;  // runs past the end of frame.cubes
  std::vector<CubeInstance> roomy(8);
  const CubeBatch all = collectCubes(frame, roomy);
  EXPECT_EQ(all.opaque + all.translucent, 3u);
  EXPECT_FALSE(all.overflowed);
  std::vector<CubeInstance> tight(2);
  const CubeBatch clamped = collectCubes(frame, tight);
  EXPECT_EQ(clamped.opaque, 2u);
  EXPECT_EQ(clamped.translucent, 0u);
  EXPECT_TRUE(clamped.overflowed);
}

}  // namespace
}  // namespace quarterturn::render
