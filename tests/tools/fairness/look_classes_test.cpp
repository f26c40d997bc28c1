// Grouping from a test of two at a time: classes never overlap, and "looks like" chains
// through a class's first item.
#include "tools/fairness/look_classes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace quarterturn::fairness {
namespace {

TEST(LookClasses, ItemsThatLookAlikeShareAClassNumberedByFirstItem) {
  const std::string looks = "abacb";
  const auto classOf =
      groupAlike(looks.size(), [&](std::size_t a, std::size_t b) { return looks[a] == looks[b]; });
  EXPECT_EQ(classOf, (std::vector<int>{0, 1, 0, 2, 1}));
  EXPECT_EQ(classCount(classOf), 3);
}

TEST(LookClasses, AnItemLikeTwoClassesMergesThem) {
  // 3 looks like 0 and like 1, which do not look like each other; 2 like nothing.
  const std::set<std::pair<std::size_t, std::size_t>> alike{{0, 3}, {1, 3}};
  const auto classOf = groupAlike(5, [&](std::size_t a, std::size_t b) {
    return alike.count({a, b}) > 0;
  });
  EXPECT_EQ(classOf, (std::vector<int>{0, 0, 1, 0, 2}));
}

TEST(LookClasses, ComparesOnlyWithFirstItems) {
  std::set<std::pair<std::size_t, std::size_t>> asked;
  groupAlike(4, [&](std::size_t a, std::size_t b) {
    asked.insert({a, b});
    return true;
  });
  EXPECT_EQ(asked, (std::set<std::pair<std::size_t, std::size_t>>{{0, 1}, {0, 2}, {0, 3}}));
  EXPECT_TRUE(groupAlike(0, [](std::size_t, std::size_t) { return true; }).empty());
  EXPECT_EQ(classCount({}), 0);
}

}  // namespace
}  // namespace quarterturn::fairness
