// Translucent pieces (fading out, or the goal's ghosts) first lay down their nearest depth, so
// only their front faces blend over the scene, not the faces inside them.
#include "render/cube_pass.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "render/cube_mesh.h"
#include "render/gl_util.h"
#include "render/shader_sources.h"

namespace quarterturn::render {

bool CubePass::init(std::string& error) {
  if (!program_.build("cubes", shaders::kCubesShader, error)) return false;
  view_ = program_.uniform("uView");
  projection_ = program_.uniform("uProjection");
  pulse_ = program_.uniform("uPulse");
  idPass_ = program_.uniform("uIdPass");
  staging_.assign(kCapacity, CubeInstance{});

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  const auto& vertices = cubeVertices();
  mesh_ = makeBuffer(GL_ARRAY_BUFFER, sizeof vertices, vertices.data(), GL_STATIC_DRAW);
  constexpr std::size_t v = sizeof(CubeVertex);
  floatAttribute(0, 3, GL_FLOAT, v, offsetof(CubeVertex, position), 0);
  floatAttribute(1, 3, GL_FLOAT, v, offsetof(CubeVertex, normal), 0);
  floatAttribute(2, 2, GL_FLOAT, v, offsetof(CubeVertex, uv), 0);
  const auto& indices = cubeIndices();
  indices_ = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STATIC_DRAW);

  instances_ =
      makeBuffer(GL_ARRAY_BUFFER, kCapacity * sizeof(CubeInstance), nullptr, GL_STREAM_DRAW);
  pointInstances(0);
  glBindVertexArray(0);
  return true;
}

void CubePass::shutdown() {
  program_.destroy();
  deleteVertexArray(vao_);
  deleteBuffer(mesh_);
  deleteBuffer(indices_);
  deleteBuffer(instances_);
}

CubeBatch CubePass::upload(const view::FrameView& frame, bool idPass) {
  const CubeBatch batch = collectCubes(frame, staging_);
  if (batch.overflowed) overflow_.dropped(kCapacity);
  streamInto(instances_, (batch.opaque + batch.translucent) * sizeof(CubeInstance),
             staging_.data());
  glUseProgram(program_.id());
  glUniformMatrix4fv(view_, 1, GL_FALSE, glm::value_ptr(frame.view));
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(frame.projection));
  // The pulse is worked out here in double precision: game time outgrows a float's accuracy.
  glUniform1f(pulse_, static_cast<float>(0.5 + 0.5 * std::sin(frame.time * 4.0)));
  glUniform1i(idPass_, idPass ? 1 : 0);
  glBindVertexArray(vao_);
  // The cube mesh is drawn from either side, so any handedness of view or world works.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_BLEND);
  return batch;
}

void CubePass::pointInstances(std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  constexpr std::size_t s = sizeof(CubeInstance);
  const std::size_t base = first * s;
  for (GLuint column = 0; column < 4; ++column) {
    const std::size_t offset = base + offsetof(CubeInstance, model) + column * sizeof(glm::vec4);
    floatAttribute(3 + column, 4, GL_FLOAT, s, offset, 1);
  }
  floatAttribute(7, 4, GL_FLOAT, s, base + offsetof(CubeInstance, color), 1);
  floatAttribute(8, 4, GL_FLOAT, s, base + offsetof(CubeInstance, params), 1);
  floatAttribute(9, 4, GL_UNSIGNED_BYTE, s, base + offsetof(CubeInstance, idColor), 1);
}

void CubePass::drawRange(std::size_t first, std::size_t count, DrawStats& stats) {
  if (count == 0) return;
  // Instanced draws have no base instance in ES 3.0: point the instance attributes at the run.
  pointInstances(first);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(kCubeIndexCount), GL_UNSIGNED_SHORT,
                          nullptr, static_cast<GLsizei>(count));
  stats.add(static_cast<int>(count));
}

void CubePass::draw(const view::FrameView& frame, DrawStats& stats) {
  const CubeBatch batch = upload(frame, false);
  drawRange(0, batch.opaque, stats);
  if (batch.translucent == 0) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  drawRange(batch.opaque, batch.translucent, stats);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  // Colour blends over the scene; the screen's alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawRange(batch.opaque, batch.translucent, stats);
  glDepthFunc(GL_LESS);
}

void CubePass::drawIds(const view::FrameView& frame, DrawStats& stats) {
  const CubeBatch batch = upload(frame, true);
  drawRange(0, batch.opaque + batch.translucent, stats);
}

}  // namespace quarterturn::render
