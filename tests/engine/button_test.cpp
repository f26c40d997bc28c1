// Where buttons overlap, a press belongs to the one on top: the one created last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_button.h"

namespace quarterturn::engine {
namespace {

// On the 720x1280 layout screen: under spans x 260..460, over spans x 360..560, both
// y 590..690, so x 360..460 is covered by both.
constexpr glm::vec2 kBoth{410, 640}, kUnderOnly{300, 640}, kOverOnly{520, 640}, kNeither{100, 100};

struct Case {
  const char* what;
  glm::vec2 at;
  std::vector<std::string> clicks;
  bool overOn = true;     // the top button enabled
  bool overShown = true;  // the top button's object active
  bool attachOverFirst = false;
};

class Buttons : public ::testing::TestWithParam<Case> {};

TEST_P(Buttons, APressGoesToTheTopmostButtonUnderIt) {
  const Case& c = GetParam();
  Engine e;
  std::vector<std::string> clicks;
  Node& under = e.createObject("under");
  Node& over = e.createObject("over");
  auto add = [&](Node& node, glm::dvec2 offset) {
    auto button = std::make_unique<UiButton>();
    button->rect = {{0.5, 0.5}, offset, {200, 100}};
    button->onClick.addListener([&clicks, &node] { clicks.push_back(node.name()); });
    UiButton& b = *button;
    node.attach(std::move(button));
    return &b;
  };
  // Scene files attach buttons after every object exists: the objects' order decides.
  UiButton* top = nullptr;
  if (c.attachOverFirst) top = add(over, {100, 0});
  add(under, {0, 0});
  if (!c.attachOverFirst) top = add(over, {100, 0});
  top->setEnabled(c.overOn);
  over.setActive(c.overShown);
  e.runFrame();

  e.pointerInput().press(c.at);
  e.runFrame();
  e.pointerInput().release(c.at);
  e.runFrame();
  EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Overlap, Buttons,
    ::testing::Values(Case{"both", kBoth, {"over"}}, Case{"under only", kUnderOnly, {"under"}},
                      Case{"over only", kOverOnly, {"over"}}, Case{"neither", kNeither, {}},
                      Case{"both, attached over first", kBoth, {"over"}, true, true, true},
                      Case{"both, top switched off", kBoth, {"under"}, false},
                      Case{"both, top hidden", kBoth, {"under"}, true, false},
                      Case{"over only, top switched off", kOverOnly, {}, false}),
    [](const ::testing::TestParamInfo<Case>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace quarterturn::engine
