// Translucent pieces (fading out, or the goal's ghosts) first lay down their nearest depth, so
// only their front faces blend over the scene, not the faces inside them.
#include "render/cube_pass.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "render/gl_util.h"
#include "render/shader_sources.h"

namespace quarterturn::render {
namespace {

// One twinkle of the gem in this long, so it catches the eye now and then, not all the time.
constexpr double kGlintSeconds = 2.8;

// The selection's breathing, 0..1. Worked out in double precision: game time outgrows a float's
// accuracy.
float pulse(const view::FrameView& frame) {
  return static_cast<float>(0.5 + 0.5 * std::sin(frame.time * 4.0));
}

// The hint's beat, 0..1: quicker than the selection's breathing, so the two never look alike.
float beat(const view::FrameView& frame) {
  return static_cast<float>(0.5 + 0.5 * std::sin(frame.time * 7.0));
}

}  // namespace

bool CubePass::Program::build(const char* name, const char* source, std::string& error) {
  if (!program.build(name, source, error)) return false;
  view = program.uniform("uView");
  projection = program.uniform("uProjection");
  return true;
}

bool CubePass::init(std::string& error) {
  if (!shaded_.build("cubes", shaders::kCubesShader, error) ||
      !ids_.build("cube ids", shaders::kCubeIdsShader, error) ||
      !halo_.build("halo", shaders::kHaloShader, error)) {
    return false;
  }
  pulse_ = shaded_.program.uniform("uPulse");
  beat_ = shaded_.program.uniform("uBeat");
  haloBeat_ = halo_.program.uniform("uBeat");
  glint_ = shaded_.program.uniform("uGlint");
  haloPulse_ = halo_.program.uniform("uPulse");
  haloReach_ = halo_.program.uniform("uReach");
  instances_.assign(kCapacity, CubeInstance{});
  staging_.assign(kCapacity * kCubeVertexCount, PieceVertex{});

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  vertices_ =
      makeBuffer(GL_ARRAY_BUFFER, staging_.size() * sizeof(PieceVertex), nullptr, GL_STREAM_DRAW);
  constexpr std::size_t s = sizeof(PieceVertex);
  floatAttribute(0, 3, GL_FLOAT, s, offsetof(PieceVertex, position));
  floatAttribute(1, 3, GL_SHORT, s, offsetof(PieceVertex, right));
  floatAttribute(2, 3, GL_SHORT, s, offsetof(PieceVertex, up));
  floatAttribute(3, 3, GL_SHORT, s, offsetof(PieceVertex, normal));
  floatAttribute(4, 4, GL_UNSIGNED_BYTE, s, offsetof(PieceVertex, color));
  floatAttribute(5, 4, GL_UNSIGNED_BYTE, s, offsetof(PieceVertex, face));
  floatAttribute(6, 4, GL_UNSIGNED_BYTE, s, offsetof(PieceVertex, idColor));
  // A cube is six quads: the shared quad index pattern covers it.
  indices_ = makeQuadIndexBuffer(kCapacity * kCubeFaces);
  glBindVertexArray(0);
  return true;
}

void CubePass::shutdown() {
  shaded_.program.destroy();
  ids_.program.destroy();
  halo_.program.destroy();
  deleteVertexArray(vao_);
  deleteBuffer(vertices_);
  deleteBuffer(indices_);
}

CubePass::Faces CubePass::upload(const view::FrameView& frame) {
  Faces faces;
  faces.cubes = collectCubes(frame, instances_);
  if (faces.cubes.overflowed) overflow_.dropped(kCapacity);
  // Where the view matrix puts the camera, so culling can never disagree with the drawing.
  const glm::vec3 eye(glm::inverse(frame.view)[3]);
  std::size_t written = 0;
  for (std::size_t i = 0; i < faces.cubes.opaque + faces.cubes.translucent; ++i) {
    if (i == faces.cubes.opaque) faces.opaque = written;
    written += expandCube(instances_[i], eye, std::span(staging_).subspan(written * 4));
  }
  if (faces.cubes.translucent == 0) faces.opaque = written;
  faces.translucent = written - faces.opaque;
  for (std::size_t i = 0; i < faces.cubes.opaque; ++i) {
    faces.halo +=
        expandHalo(instances_[i], eye, std::span(staging_).subspan((written + faces.halo) * 4));
  }
  written += faces.halo;
  streamInto(vertices_, written * 4 * sizeof(PieceVertex), staging_.data());
  // Faces turned away are never sent, so the winding (and any mirroring) does not matter.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  return faces;
}

void CubePass::use(const Program& program, const view::FrameView& frame) {
  glUseProgram(program.program.id());
  glUniformMatrix4fv(program.view, 1, GL_FALSE, glm::value_ptr(frame.view));
  glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(frame.projection));
}

void CubePass::useShaded(const view::FrameView& frame) {
  use(shaded_, frame);
  glUniform1f(pulse_, pulse(frame));
  glUniform1f(beat_, beat(frame));
  glUniform1f(glint_, static_cast<float>(std::fmod(frame.time, kGlintSeconds) / kGlintSeconds));
}

void CubePass::draw(const view::FrameView& frame, DrawStats& stats) {
  const Faces faces = upload(frame);
  if (faces.opaque > 0) {
    useShaded(frame);
    drawQuads(0, faces.opaque);
    stats.add(static_cast<int>(faces.cubes.opaque));
  }
  if (faces.halo > 0) {
    use(halo_, frame);
    glUniform1f(haloPulse_, pulse(frame));
    glUniform1f(haloBeat_, beat(frame));
    glUniform1f(haloReach_, 0.5f + kHaloWidth);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
    drawQuads(faces.opaque + faces.translucent, faces.halo);
    stats.add(static_cast<int>(faces.halo));
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }
  if (faces.translucent == 0) return;
  // The nearest depth first, by the id program: it computes the same positions and sets up far
  // less per triangle than the shaded one.
  use(ids_, frame);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  drawQuads(faces.opaque, faces.translucent);
  stats.add(static_cast<int>(faces.cubes.translucent));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  useShaded(frame);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  // Colour blends over the scene; the screen's alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawQuads(faces.opaque, faces.translucent);
  stats.add(static_cast<int>(faces.cubes.translucent));
  glDepthFunc(GL_LESS);
}

void CubePass::drawIds(const view::FrameView& frame, DrawStats& stats) {
  const Faces faces = upload(frame);
  use(ids_, frame);
  drawQuads(0, faces.opaque + faces.translucent);
  stats.add(static_cast<int>(faces.cubes.opaque + faces.cubes.translucent));
}

}  // namespace quarterturn::render
