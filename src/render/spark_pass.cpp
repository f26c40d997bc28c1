// Sparks are worked out on the CPU from each burst's seed and age, then drawn as one run of
// instances with premultiplied blending: confetti covers, glints (alpha 0) add light.
#include "render/spark_pass.h"

#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vec2.hpp>
#include <span>

#include "render/gl_util.h"
#include "render/shader_sources.h"

namespace quarterturn::render {

bool SparkPass::init(std::string& error) {
  if (!program_.build("sparks", shaders::kSparksShader, error)) return false;
  view_ = program_.uniform("uView");
  projection_ = program_.uniform("uProjection");
  staging_.assign(kCapacity, SparkInstance{});

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  constexpr std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  corners_ = makeBuffer(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
  floatAttribute(0, 2, GL_FLOAT, sizeof(glm::vec2), 0, 0);
  instances_ =
      makeBuffer(GL_ARRAY_BUFFER, kCapacity * sizeof(SparkInstance), nullptr, GL_STREAM_DRAW);
  constexpr std::size_t s = sizeof(SparkInstance);
  floatAttribute(1, 4, GL_FLOAT, s, offsetof(SparkInstance, position), 1);  // with size
  floatAttribute(2, 4, GL_FLOAT, s, offsetof(SparkInstance, color), 1);
  floatAttribute(3, 4, GL_FLOAT, s, offsetof(SparkInstance, shape), 1);
  glBindVertexArray(0);
  return true;
}

void SparkPass::shutdown() {
  program_.destroy();
  deleteVertexArray(vao_);
  deleteBuffer(corners_);
  deleteBuffer(instances_);
}

void SparkPass::draw(const view::FrameView& frame, DrawStats& stats) {
  if (frame.bursts.size() > kBurstCapacity) overflow_.dropped(kBurstCapacity);
  std::size_t count = 0;
  const std::size_t bursts = std::min(frame.bursts.size(), kBurstCapacity);
  for (std::size_t b = 0; b < bursts; ++b) {
    count += sparksForBurst(frame.bursts[b], std::span(staging_).subspan(count));
  }
  if (count == 0) return;
  streamInto(instances_, count * sizeof(SparkInstance), staging_.data());
  glUseProgram(program_.id());
  glUniformMatrix4fv(view_, 1, GL_FALSE, glm::value_ptr(frame.view));
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(frame.projection));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  stats.add(static_cast<int>(count));
}

}  // namespace quarterturn::render
