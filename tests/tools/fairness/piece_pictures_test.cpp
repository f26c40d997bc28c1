// The picture rule held to the game's own renderer, on pieces made here that the levels once
// had, seen by a camera like their first one (straight on): what must draw the same does, and
// what a player tells apart does not.
#include "tools/fairness/piece_pictures.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <memory>
#include <string>
#include <vector>

namespace quarterturn::fairness {
namespace {

constexpr glm::ivec2 kScreen{720, 1280};

struct Cell {
  glm::vec3 at;
  view::Mark mark = view::Mark::None;
};

// One piece standing at `position` with the local Euler angles the check reads, seen from
// where the levels' camera stands (0, 0, -14), looking along +z with x to the right.
view::FrameView pieceFrame(const std::vector<Cell>& cells, glm::vec4 colour, glm::vec3 position,
                           glm::vec3 euler) {
  view::FrameView frame;
  frame.screen = kScreen;
  frame.cameraPosition = {0, 0, -14};
  frame.view = glm::mat4(1);
  frame.view[2][2] = -1;
  frame.view[3] = {0, 0, -14, 1};
  frame.projection = glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.3f, 1000.0f);
  view::PieceView piece;
  piece.id = 1;
  const glm::vec3 r = glm::radians(euler);
  piece.world = glm::translate(glm::mat4(1), position) * glm::eulerAngleYXZ(r.y, r.x, r.z);
  piece.cubeCount = static_cast<std::uint32_t>(cells.size());
  for (const Cell& c : cells) frame.cubes.push_back({c.at, colour, c.mark});
  frame.pieces.push_back(piece);
  centreOn(frame, position);
  return frame;
}

class PiecePicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pictures_ = PiecePictures::create(kScreen, error_).release(); }
  static void TearDownTestSuite() {
    delete pictures_;
    pictures_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(pictures_, nullptr) << "no offscreen GL ES 3 context: " << error_;
  }

  // The unmatched pixels between the piece in two orientations, each cut to where it stands.
  static std::size_t unmatched(const std::vector<Cell>& cells, glm::vec4 colour, glm::vec3 position,
                               glm::vec3 a, glm::vec3 b) {
    const view::FrameView fa = pieceFrame(cells, colour, position, a);
    const view::FrameView fb = pieceFrame(cells, colour, position, b);
    const render::PixelRect where = unite(screenBounds(fa, 6), screenBounds(fb, 6));
    return unmatchedPixels(pictures_->draw(fa, where), pictures_->draw(fb, where), kRule, 100000);
  }

  static inline const PictureTolerance kRule = PictureTolerance::forScale(1);
  static PiecePictures* pictures_;
  static std::string error_;
};

PiecePictures* PiecePicturesTest::pictures_ = nullptr;
std::string PiecePicturesTest::error_;

const glm::vec4 kBlue{0.40f, 0.61f, 0.74f, 1};
const glm::vec4 kRed{0.89f, 0.34f, 0.18f, 1};
const glm::vec3 kLeft{-1.8f, -0.5f, 0};

// A T whose stem carries an arrow.
const std::vector<Cell> kArrowT{
    {{0, -1, 0}, view::Mark::Arrow}, {{-1, 0, 0}}, {{0, 0, 0}}, {{1, 0, 0}}};

TEST_F(PiecePicturesTest, AnArrowedTHalfTurnedAboutTheVerticalDrawsTheSame) {
  EXPECT_LE(unmatched(kArrowT, kBlue, kLeft, {0, 180, 180}, {0, 0, 180}), kRule.allowedUnmatched);
}

TEST_F(PiecePicturesTest, AShapeThatLooksTheSameACubeFurtherAlongDrawsTheSame) {
  // An S of four cubes, half turned about the view axis: the same S, one cube to the side.
  const std::vector<Cell> s{{{1, -1, 0}}, {{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
  EXPECT_LE(unmatched(s, kBlue, {1.8f, -0.5f, 0}, {0, 0, 0}, {0, 0, 180}), kRule.allowedUnmatched);
}

TEST_F(PiecePicturesTest, AnArrowFacingTheCameraQuarterTurnedIsADifference) {
  const std::vector<Cell> one{{{0, 0, 0}, view::Mark::Arrow}};
  for (const float z : {90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(z);
    EXPECT_GT(unmatched(one, kBlue, kLeft, {0, 0, 0}, {0, 0, z}), 10 * kRule.allowedUnmatched);
  }
  EXPECT_GT(unmatched(kArrowT, kBlue, kLeft, {0, 0, 180}, {0, 0, 90}), 10 * kRule.allowedUnmatched);
}

TEST_F(PiecePicturesTest, ASideFaceShowingAnotherMarkIsADifference) {
  // A slab of six with a circle on one, turned edge on: only its side faces show whether the
  // circle is on the upper or the lower cube.
  const std::vector<Cell> slab{{{0, -1, 0}}, {{1, -1, 0}},
                               {{0, 0, 0}},  {{1, 0, 0}, view::Mark::Circle},
                               {{0, 1, 0}},  {{1, 1, 0}}};
  EXPECT_GT(unmatched(slab, kRed, kLeft, {0, 90, 90}, {0, 90, 270}), kRule.allowedUnmatched);
}

TEST_F(PiecePicturesTest, KeepsOnlyThePiecesAskedForAndNothingElse) {
  view::FrameView frame = pieceFrame(kArrowT, kBlue, kLeft, {0, 0, 180});
  view::PieceView other = frame.pieces.front();
  other.id = 2;
  other.highlighted = true;
  frame.pieces.push_back(other);
  frame.ui.push_back({});
  frame.bursts.push_back({});
  frame.time = 12.5;
  keepOnly(frame, [](const view::PieceView& p) { return p.id == 2; });
  ASSERT_EQ(frame.pieces.size(), 1u);
  EXPECT_EQ(frame.pieces.front().id, 2u);
  EXPECT_FALSE(frame.pieces.front().highlighted);
  EXPECT_TRUE(frame.ui.empty());
  EXPECT_TRUE(frame.bursts.empty());
  EXPECT_EQ(frame.time, 0);
}

TEST_F(PiecePicturesTest, BoundsHoldEveryCubeWithinTheScreen) {
  const view::FrameView frame = pieceFrame(kArrowT, kBlue, kLeft, {0, 0, 180});
  const render::PixelRect r = screenBounds(frame, 6);
  // Three cubes across at 14 units: about 80 pixels each on this screen.
  EXPECT_GT(r.size.x, 3 * 70);
  EXPECT_LT(r.size.x, 3 * 100);
  EXPECT_GE(r.min.x, 0);
  EXPECT_LE(r.min.x + r.size.x, kScreen.x / 2);  // left of the middle, where the piece is
  view::FrameView none = frame;
  none.pieces.clear();
  EXPECT_EQ(screenBounds(none, 6).size, glm::ivec2(0));
  EXPECT_EQ(unite(r, {}).size, r.size);
  // A picture of nowhere is empty, and nothing is drawn.
  EXPECT_TRUE(pictures_->draw(frame, {}).rgba.empty());
}

}  // namespace
}  // namespace quarterturn::fairness
