// The one place stb's image reader and writer are compiled.
#include "render/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace quarterturn::render {

bool writePng(const std::string& path, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgbaTopDown, std::string& error) {
  // A negative size turns into a huge unsigned value here; the sign checks in the next condition
  // refuse it before any pixel is read.
  const auto expected = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
  if (size.x <= 0 || size.y <= 0 || rgbaTopDown.size() != expected) {
    error = "writePng: the pixels do not match a " + std::to_string(size.x) + "x" +
            std::to_string(size.y) + " RGBA image";
    return false;
  }
  // The last argument is the distance between rows in bytes: 400 for a width of 100.
  if (stbi_write_png(path.c_str(), size.x, size.y, 4, rgbaTopDown.data(), size.x * 4) == 0) {
    error = "writePng: cannot write " + path;
    return false;
  }
  return true;
}

bool readPng(const std::string& path, glm::ivec2& size, std::vector<std::uint8_t>& rgbaTopDown,
             std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver four channels whatever the file holds, so the buffer is w * h *
  // 4 bytes.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    error = "readPng: " + path + ": " + stbi_failure_reason();
    return false;
  }
  // The outputs are written only once decoding has succeeded; a failure leaves them as they were.
  size = {w, h};
  rgbaTopDown.assign(pixels,
                     pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // The pixels were copied above, so stb's own buffer can go.
  stbi_image_free(pixels);
  return true;
}

}  // namespace quarterturn::render
