// Sparks are worked out on the CPU from each burst's seed and age, then drawn as one run of
// quads with premultiplied blending: confetti covers, glints (alpha 0) add light.
#include "render/spark_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <span>

#include "render/gl_util.h"
#include "render/shader_sources.h"

namespace quarterturn::render {

bool SparkPass::init(std::string& error) {
  if (!program_.build("sparks", shaders::kSparksShader, error)) return false;
  view_ = program_.uniform("uView");
  projection_ = program_.uniform("uProjection");
  sparks_.assign(kCapacity, SparkInstance{});
  staging_.assign(kCapacity * 4, SparkInstance{});

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // Room for every burst at full size is reserved here without data; draw() fills only the front
  // part it needs.
  vertices_ =
      makeBuffer(GL_ARRAY_BUFFER, staging_.size() * sizeof(SparkInstance), nullptr, GL_STREAM_DRAW);
  constexpr std::size_t s = sizeof(SparkInstance);
  // Reads four floats from position on, so size must stay directly behind it in SparkInstance.
  floatAttribute(1, 4, GL_FLOAT, s, offsetof(SparkInstance, position));  // with size
  floatAttribute(2, 4, GL_FLOAT, s, offsetof(SparkInstance, color));
  floatAttribute(3, 4, GL_FLOAT, s, offsetof(SparkInstance, shape));
  // Made while the vertex array is bound, because that array remembers the index buffer and draw()
  // binds nothing but the array.
  indices_ = makeQuadIndexBuffer(kCapacity);
  glBindVertexArray(0);
  return true;
}

void SparkPass::shutdown() {
  program_.destroy();
  deleteVertexArray(vao_);
  deleteBuffer(vertices_);
  deleteBuffer(indices_);
}

void SparkPass::draw(const view::FrameView& frame, DrawStats& stats) {
  if (frame.bursts.size() > kBurstCapacity) overflow_.dropped(kBurstCapacity);
  std::size_t count = 0;
  const std::size_t bursts = std::min(frame.bursts.size(), kBurstCapacity);
  for (std::size_t b = 0; b < bursts; ++b) {
    // Each burst writes right behind the last one's sparks; one not yet begun or already over
    // returns 0 and leaves no gap. No burst yields more than kSparksPerBurst, so 16 of them fit
    // kCapacity.
    count +=
        sparksForBurst(frame.bursts[b], std::span(sparks_).subspan(count), frame.reducedMotion);
  }
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    // Spark 2, for example, fills vertices 8 to 11.
    std::fill_n(staging_.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, sparks_[i]);
  }
  streamInto(vertices_, count * 4 * sizeof(SparkInstance), staging_.data());
  glUseProgram(program_.id());
  glUniformMatrix4fv(view_, 1, GL_FALSE, glm::value_ptr(frame.view));
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(frame.projection));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Pieces in front still hide sparks, but sparks leave no depth, so they can't cut each other
  // out. Renderer::draw() turns depth writes back on before its next clear, which needs them.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  drawQuads(0, count);
  stats.add(static_cast<int>(count));
}

}  // namespace quarterturn::render
