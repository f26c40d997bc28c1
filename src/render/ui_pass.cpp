// The screen layer in one draw: later elements land on top because quads draw in order. Each
// element is four vertices carrying the same record, so no instancing is needed.
#include "render/ui_pass.h"

#include <algorithm>

#include "render/font_atlas.h"
#include "render/gl_util.h"
#include "render/shader_sources.h"

namespace quarterturn::render {

// Sets up the GL objects for the screen layer once and then redraws that layer from scratch each
// frame. init must succeed before draw, since it sizes the arrays that collectUi fills and creates
// the buffers and atlas texture that draw binds. In draw, elements go from collectUi into
// elements_, are repeated per corner in staging_, and are streamed to the vertex buffer for one
// call. shutdown releases the GL objects and needs the context still current.
bool UiPass::init(std::string& error) {
  if (!program_.build("ui", shaders::kUiShader, error)) return false;
  screen_ = program_.uniform("uScreen");
  sampler_ = program_.uniform("uAtlas");
  onEdge_ = program_.uniform("uOnEdge");
  unitsPerPixel_ = program_.uniform("uUnitsPerPixel");
  // collectUi writes into spans and cannot grow them, so the full 256 + 4096 = 4352 elements are
  // reserved here, which makes 17408 vertices in staging_.
  elements_.assign(kCapacity.rects + kCapacity.glyphs, UiInstance{});
  staging_.assign(elements_.size() * 4, UiInstance{});
  glyphs_.assign(kCapacity.glyphs, GlyphQuad{});

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  vertices_ =
      makeBuffer(GL_ARRAY_BUFFER, staging_.size() * sizeof(UiInstance), nullptr, GL_STREAM_DRAW);
  constexpr std::size_t s = sizeof(UiInstance);
  floatAttribute(1, 4, GL_FLOAT, s, offsetof(UiInstance, rect));
  floatAttribute(2, 4, GL_FLOAT, s, offsetof(UiInstance, color));
  floatAttribute(3, 4, GL_FLOAT, s, offsetof(UiInstance, uv));
  floatAttribute(4, 4, GL_FLOAT, s, offsetof(UiInstance, params));
  // Made while vao_ is still bound, because a vertex array remembers its own index buffer and draw
  // binds nothing but the vertex array.
  indices_ = makeQuadIndexBuffer(elements_.size());
  glBindVertexArray(0);

  const FontAtlas& font = kFontAtlas;
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows hold one byte per pixel without padding. At GL's default alignment of 4, a width of 510
  // would be read as rows of 512 and the image would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> field = atlasPixels(font);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               field.data());
  // Only level 0 is uploaded, and the default minifying filter would need mipmaps to sample the
  // texture at all.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void UiPass::shutdown() {
  program_.destroy();
  deleteVertexArray(vao_);
  deleteBuffer(vertices_);
  deleteBuffer(indices_);
  if (atlas_ != 0) glDeleteTextures(1, &atlas_);
  atlas_ = 0;
}

void UiPass::draw(const view::FrameView& frame, DrawStats& stats) {
  const FontAtlas& font = kFontAtlas;
  const UiBatch batch = collectUi(frame, font, kCapacity, elements_, glyphs_);
  // An overflow is only reported; the elements that did fit are still drawn below.
  if (batch.rectsOverflowed) rectOverflow_.dropped(kCapacity.rects);
  if (batch.glyphsOverflowed) glyphOverflow_.dropped(kCapacity.glyphs);
  if (batch.count == 0) return;
  for (std::size_t i = 0; i < batch.count; ++i) {
    std::fill_n(staging_.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, elements_[i]);
  }
  streamInto(vertices_, batch.count * 4 * sizeof(UiInstance), staging_.data());
  glUseProgram(program_.id());
  glUniform2f(screen_, static_cast<float>(frame.screen.x), static_cast<float>(frame.screen.y));
  glUniform1f(onEdge_, font.onEdge);
  glUniform1f(unitsPerPixel_, font.onEdge / font.pixelRange);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glUniform1i(sampler_, 0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // This blend takes premultiplied colour, while the elements carry straight alpha, so the
  // multiplication belongs between the two, in the shader.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  drawQuads(0, batch.count);
  stats.add(static_cast<int>(batch.count));
}

}  // namespace quarterturn::render
