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

// An L of three opaque cubes in one piece, plus a translucent cube touching its corner cube.
view::FrameView ell() {
  view::FrameView frame;
  view::PieceView piece;
  piece.id = 1;
  piece.highlighted = true;
  piece.cubeCount = 4;
  frame.cubes = {{{0, 0, 0}, {1, 0, 0, 1}, Mark::None},
                 {{1, 0, 0}, {1, 0, 0, 1}, Mark::None},
                 {{0, 1, 0}, {1, 0, 0, 1}, Mark::None},
                 {{0, 0, 1}, {1, 0, 0, 0.5f}, Mark::None}};
  frame.pieces.push_back(piece);
  return frame;
}

// Faces in cubeCorners() order: +x, -x, +z, -z, +y, -y.
TEST(CubeInstances, FacesAgainstANeighbourInTheSameRunAreHidden) {
  std::vector<CubeInstance> out(4);
  ASSERT_EQ(collectCubes(ell(), out).opaque, 3u);
  // The corner cube touches +x and +y; the translucent cube on +z is in the other run.
  EXPECT_EQ(out[0].hiddenFaces, 0b010001);
  EXPECT_EQ(out[1].hiddenFaces, 0b000010);
  EXPECT_EQ(out[2].hiddenFaces, 0b100000);
  EXPECT_EQ(out[3].hiddenFaces, 0);
  // The corner cube's -z face runs on into the +x cube past its -u edge (u points -x there).
  EXPECT_TRUE((out[0].seams >> (3 * 4 + 1)) & 1u);
  EXPECT_FALSE((out[0].seams >> (3 * 4 + 0)) & 1u);
}

TEST(CubeInstances, OnlyFacesTurnedToTheEyeAreExpanded) {
  CubeInstance cube;
  std::vector<PieceVertex> out(kCubeVertexCount);
  struct Case {
    glm::vec3 eye;
    std::size_t faces;
  };
  for (const Case& c : {Case{{0, 0, -5}, 1}, Case{{4, 4, 0}, 2}, Case{{3, 3, 3}, 3},
                        Case{{0.5f, 0, -5}, 1}, Case{{0, 0, 0}, 0}}) {
    EXPECT_EQ(expandCube(cube, c.eye, out), c.faces) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
  }
  // Seen from -z the one face is the -z one, with its normal and corners there.
  ASSERT_EQ(expandCube(cube, {0, 0, -5}, out), 1u);
  EXPECT_LT(out[0].normal[2], -32000);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i].position.z, -0.5f);
  // A hidden face is left out even when it faces the eye; a full stream stops short.
  cube.hiddenFaces = 1u << 3;
  EXPECT_EQ(expandCube(cube, {0, 0, -5}, out), 0u);
  cube.hiddenFaces = 0;
  EXPECT_EQ(expandCube(cube, {3, 3, 3}, std::span(out).first(8)), 2u);
}

TEST(CubeInstances, TheSelectedPieceHasAHaloPastItsOutlineOnly) {
  std::vector<CubeInstance> cubes(4);
  ASSERT_EQ(collectCubes(ell(), cubes).opaque, 3u);
  std::vector<PieceVertex> out(kCubeVertexCount);
  // From -z the corner cube's front face has neighbours at +x (its -u side, as u points -x)
  // and +y (+v): only its +u and -v edges are outline.
  ASSERT_EQ(expandHalo(cubes[0], {0, 0, -5}, out), 1u);
  EXPECT_EQ(out[0].face[3], kGlowOn | kGlowSelected | 0b1001);
  float minX = 1e9f, maxX = -1e9f;
  for (std::size_t i = 0; i < 4; ++i) {
    minX = std::min(minX, out[i].position.x);
    maxX = std::max(maxX, out[i].position.x);
  }
  EXPECT_FLOAT_EQ(minX, -0.5f - kHaloWidth);  // the outline side grows
  EXPECT_FLOAT_EQ(maxX, 0.5f);                // the seam side does not
  // Pieces that are not selected have none.
  cubes[0].params.y = 0;
  EXPECT_EQ(expandHalo(cubes[0], {0, 0, -5}, out), 0u);
}

}  // namespace
}  // namespace quarterturn::render
