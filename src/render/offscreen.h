// A GL ES 3 context with no display and no window (Mesa's surfaceless EGL), drawing into
// framebuffer objects: for screenshots and render tests.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace quarterturn::render {

// A rectangle of the picture in pixels, origin at the bottom left and y up, as the screen's.
struct PixelRect {
  glm::ivec2 min{0};
  glm::ivec2 size{0};
};

class OffscreenContext {
 public:
  // Makes the context current on this thread with its framebuffers. Null, with the reason in
  // `error`, when EGL cannot give an ES 3 context here.
  static std::unique_ptr<OffscreenContext> create(glm::ivec2 size, std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  glm::ivec2 size() const { return size_; }

  // 4x multisampled colour and depth, for the picture.
  void bindForDrawing();
  // Resolves the multisampled picture; rows top to bottom, RGBA8.
  std::vector<std::uint8_t> readRgba();
  // Only this part of the picture, for a tool that looks at one thing on the screen: the rest
  // is neither resolved nor read. Rows top to bottom.
  std::vector<std::uint8_t> readRgba(PixelRect part);

  // Confines drawing, clearing and resolving to one part of the picture until lifted with an
  // empty rectangle, so drawing a whole frame costs only what lands in that part.
  void confineTo(PixelRect part);

  // Single-sampled colour and depth, for the piece-id pass: ids must not be blended.
  void bindForIds();
  std::vector<std::uint8_t> readIds();

 private:
  struct Egl;
  OffscreenContext(glm::ivec2 size, std::unique_ptr<Egl> egl);
  bool makeFramebuffers(std::string& error);
  std::vector<std::uint8_t> readBound(PixelRect part) const;

  glm::ivec2 size_;
  std::unique_ptr<Egl> egl_;
  unsigned msaaFbo_ = 0, resolveFbo_ = 0, idFbo_ = 0;
  std::array<unsigned, 5> renderbuffers_{};
};

}  // namespace quarterturn::render
