// The GLSL ES 3.00 programs, embedded from src/render/shaders/*.glsl at build time.
#pragma once

namespace quarterturn::render::shaders {

// Each holds a shared prelude, then "//@vertex" and "//@fragment" sections.
extern const char* const kBackgroundShader;
extern const char* const kCubeIdsShader;
extern const char* const kCubesShader;
extern const char* const kHaloShader;
extern const char* const kSparksShader;
extern const char* const kUiShader;

}  // namespace quarterturn::render::shaders
