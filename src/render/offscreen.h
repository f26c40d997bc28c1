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

  // Single-sampled colour and depth, for the piece-id pass: ids must not be blended.
  void bindForIds();
  std::vector<std::uint8_t> readIds();

 private:
  struct Egl;
  OffscreenContext(glm::ivec2 size, std::unique_ptr<Egl> egl);
  bool makeFramebuffers(std::string& error);
  std::vector<std::uint8_t> readBound() const;

  glm::ivec2 size_;
  std::unique_ptr<Egl> egl_;
  unsigned msaaFbo_ = 0, resolveFbo_ = 0, idFbo_ = 0;
  std::array<unsigned, 5> renderbuffers_{};
};

}  // namespace quarterturn::render
