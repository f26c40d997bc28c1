// PNG files for screenshots and golden images: RGBA8, rows top to bottom.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace quarterturn::render {

bool writePng(const std::string& path, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgbaTopDown, std::string& error);

// Any PNG, converted to RGBA8.
bool readPng(const std::string& path, glm::ivec2& size, std::vector<std::uint8_t>& rgbaTopDown,
             std::string& error);

}  // namespace quarterturn::render
