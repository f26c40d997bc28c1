// The fairness rule on made-up classes and checks: an accepted look must hold only accepted
// arrangements, and no start may share it.
#include "tools/fairness/fairness_rule.h"

#include <gtest/gtest.h>

#include <set>

namespace quarterturn::fairness {
namespace {

// Four orientations per piece, each its own class unless told otherwise.
PieceClasses classes(std::vector<int> classOf = {0, 1, 2, 3}) {
  return PieceClasses{std::move(classOf)};
}

AcceptTest acceptOnly(std::set<Arrangement> accepted) {
  return [accepted = std::move(accepted)](std::span<const int> a) {
    return accepted.count(Arrangement(a.begin(), a.end())) > 0;
  };
}

TEST(FairnessRule, EveryOrientationLookingItsOwnIsFair) {
  const auto v = judgeFairness({classes(), classes()}, acceptOnly({{1, 2}, {3, 0}}), {{0, 0}});
  EXPECT_TRUE(v.fair());
  EXPECT_EQ(v.arrangements, 16u);
  EXPECT_EQ(v.accepted, 2u);
  EXPECT_EQ(v.lookAccepted, 2u);
  EXPECT_EQ(v.rejectedLookAccepted, 0u);
  EXPECT_EQ(v.starts, 1u);
  EXPECT_FALSE(v.rejectedExample);
}

TEST(FairnessRule, ARejectedArrangementDrawnLikeAnAcceptedOneIsUnfair) {
  // Orientations 1 and 3 of the first piece look the same: (3, 2) looks like accepted (1, 2).
  const std::vector<PieceClasses> pieces{classes({0, 1, 2, 1}), classes()};
  const auto v = judgeFairness(pieces, acceptOnly({{1, 2}}), {{0, 0}});
  EXPECT_FALSE(v.fair());
  EXPECT_EQ(v.lookAccepted, 2u);
  EXPECT_EQ(v.rejectedLookAccepted, 1u);
  ASSERT_TRUE(v.rejectedExample);
  EXPECT_EQ(v.rejectedExample->shown, (Arrangement{3, 2}));
  EXPECT_EQ(v.rejectedExample->accepted, (Arrangement{1, 2}));
  // Accepting both that look alike makes it fair again.
  EXPECT_TRUE(judgeFairness(pieces, acceptOnly({{1, 2}, {3, 2}}), {{0, 0}}).fair());
}

TEST(FairnessRule, LooksCombineAcrossPieces) {
  // Each piece has a pair that looks alike; the accepted (0, 0) looks like three rejected.
  const std::vector<PieceClasses> pieces{classes({0, 0, 1, 2}), classes({0, 0, 1, 2})};
  const auto v = judgeFairness(pieces, acceptOnly({{0, 0}}), {});
  EXPECT_EQ(v.lookAccepted, 4u);
  EXPECT_EQ(v.rejectedLookAccepted, 3u);
  EXPECT_EQ(v.starts, 0u);
}

TEST(FairnessRule, AStartDrawnLikeAnAcceptedArrangementIsUnfair) {
  const std::vector<PieceClasses> pieces{classes({0, 1, 2, 1}), classes()};
  // (3, 2) looks like the accepted (1, 2) and (3, 2) is accepted too, so only the start is
  // at fault; an accepted start is of course drawn like an accepted arrangement.
  const auto accepted = acceptOnly({{1, 2}, {3, 2}});
  const auto v = judgeFairness(pieces, accepted, {{0, 0}, {3, 2}, {1, 2}, {2, 2}});
  EXPECT_EQ(v.rejectedLookAccepted, 0u);
  EXPECT_EQ(v.starts, 4u);
  EXPECT_EQ(v.startsLookAccepted, 2u);
  EXPECT_FALSE(v.fair());
  ASSERT_TRUE(v.startExample);
  EXPECT_EQ(v.startExample->shown, (Arrangement{3, 2}));
  EXPECT_EQ(v.startExample->accepted, (Arrangement{1, 2}));
}

TEST(FairnessRule, OrientationsOutOfReachTakeNoPart) {
  // The second piece reaches only orientations 0 and 2; the accepted (1, 1) is out of reach.
  const std::vector<PieceClasses> pieces{classes({0, 1, 1, 2}), classes({0, -1, 1, -1})};
  const auto v = judgeFairness(pieces, acceptOnly({{1, 0}, {1, 1}}), {{0, 1}, {2, 7}});
  EXPECT_EQ(v.arrangements, 8u);
  EXPECT_EQ(v.accepted, 1u);
  EXPECT_EQ(v.rejectedLookAccepted, 1u);  // (2, 0)
  EXPECT_EQ(v.startsLookAccepted, 0u);    // starts with no class look like nothing
  EXPECT_EQ(judgeFairness({classes({-1, -1, -1, -1})}, acceptOnly({}), {}).arrangements, 0u);
  EXPECT_EQ(judgeFairness({}, acceptOnly({}), {}).arrangements, 0u);
}

}  // namespace
}  // namespace quarterturn::fairness
