// One finger is the pointer from its touch to its lift; other fingers never move it.
#include "web/single_pointer.h"

#include <gtest/gtest.h>

namespace quarterturn::web {
namespace {

// down returns true only for the identifier that takes the pointer, and up only for the one that
// holds it, so a caller can act on the result without tracking fingers itself.
TEST(SinglePointer, TheFirstFingerDownIsThePointerUntilItLifts) {
  SinglePointer p;
  EXPECT_FALSE(p.held());
  EXPECT_TRUE(p.down(7));
  EXPECT_TRUE(p.owns(7));
  EXPECT_FALSE(p.down(8)) << "a second finger is ignored";
  EXPECT_FALSE(p.owns(8));
  EXPECT_FALSE(p.up(8)) << "its lift releases nothing";
  EXPECT_TRUE(p.held());
  EXPECT_TRUE(p.up(7));
  EXPECT_FALSE(p.held());
  EXPECT_FALSE(p.up(7)) << "released once";
}

// The pointer is not handed on to a finger that is still down: after 1 lifts nobody holds it,
// until the new touch 3 takes it.
TEST(SinglePointer, AFingerIgnoredAtItsStartStaysIgnoredAfterThePointerLifts) {
  SinglePointer p;
  ASSERT_TRUE(p.down(1));
  ASSERT_FALSE(p.down(2));
  ASSERT_TRUE(p.up(1));
  EXPECT_FALSE(p.owns(2)) << "its moves do not count";
  EXPECT_FALSE(p.up(2)) << "its lift is not a release";
  EXPECT_TRUE(p.down(3)) << "the next new touch is the pointer";
}

// The mouse is one more identifier under the same rule, so whichever of the two is down first
// shuts the other out.
TEST(SinglePointer, MouseAndTouchShareThePointer) {
  SinglePointer p;
  ASSERT_TRUE(p.down(SinglePointer::kMouse));
  EXPECT_FALSE(p.down(0)) << "touch identifiers start at 0 and never mean the mouse";
  EXPECT_FALSE(p.up(0));
  EXPECT_TRUE(p.up(SinglePointer::kMouse));
  EXPECT_TRUE(p.down(0));
  EXPECT_FALSE(p.down(SinglePointer::kMouse));
}

}  // namespace
}  // namespace quarterturn::web
