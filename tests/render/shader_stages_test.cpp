// Splitting one .glsl file into its two stages.
#include <gtest/gtest.h>

#include "render/gl_program.h"

namespace quarterturn::render {
namespace {

TEST(ShaderStages, EachStageGetsTheVersionThePreludeAndItsOwnLines) {
  // The line before the first marker is the prelude, which both stages must receive; the lines
  // after each marker belong to that stage alone.
  const char* source =
      "precision highp float;\n"
      "//@vertex\n"
      "void main() { gl_Position = vec4(0.0); }\n"
      "//@fragment\n"
      "out vec4 c;\n"
      "void main() { c = vec4(1.0); }\n";
  ShaderStages stages;
  std::string error;
  ASSERT_TRUE(splitStages(source, stages, error)) << error;
  for (const std::string* stage : {&stages.vertex, &stages.fragment}) {
    // Searching backwards from position 0 can match only at the very start, where GLSL ES requires
    // the version directive to stand.
    EXPECT_EQ(stage->rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(stage->find("precision highp float;"), std::string::npos);
  }
  EXPECT_NE(stages.vertex.find("gl_Position"), std::string::npos);
  EXPECT_EQ(stages.vertex.find("out vec4 c;"), std::string::npos);
  EXPECT_NE(stages.fragment.find("out vec4 c;"), std::string::npos);
  EXPECT_EQ(stages.fragment.find("gl_Position"), std::string::npos);
  // Compiler logs then name the .glsl file's own line numbers.
  EXPECT_NE(stages.vertex.find("#line 2\n"), std::string::npos);
  EXPECT_NE(stages.fragment.find("#line 4\n"), std::string::npos);
}

TEST(ShaderStages, MissingOrMisorderedSectionsAreErrors) {
  // In turn: no markers, a vertex section without a fragment one, and both markers in the wrong
  // order.
  for (const char* source :
       {"void main() {}", "//@vertex\nvoid main() {}", "//@fragment\n//@vertex\n"}) {
    ShaderStages stages;
    std::string error;
    EXPECT_FALSE(splitStages(source, stages, error)) << source;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace quarterturn::render
