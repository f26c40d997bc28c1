// PNG files keep every byte of an RGBA image, and bad input is reported.
#include "render/png.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarterturn::render {
namespace {

// Builds a path in the system's temporary directory without creating anything, so a name that no
// test writes can stand for a missing file.
std::string scratchPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("qt_render_") +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + name))
      .string();
}

TEST(Png, RoundTripsPixelsTopRowFirst) {
  const glm::ivec2 size{3, 2};
  std::vector<std::uint8_t> pixels(3 * 2 * 4);
  // The 24 bytes run from 0 to 253 in steps of 11 without wrapping, so all differ and a swapped
  // row or channel would show.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 11);
  const std::string path = scratchPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(writePng(path, size, pixels, error)) << error;
  glm::ivec2 readSize{0};
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(readPng(path, readSize, read, error)) << error;
  // The pixels are in memory by now, so the file can go before the comparisons.
  std::filesystem::remove(path);
  EXPECT_EQ(readSize, size);
  EXPECT_EQ(read, pixels);
}

TEST(Png, ReportsWrongSizesAndMissingFiles) {
  std::string error;
  // A 4x4 RGBA image needs 64 bytes; with 8 the write must fail and name the size.
  EXPECT_FALSE(writePng(scratchPath("bad.png"), {4, 4}, std::vector<std::uint8_t>(8), error));
  EXPECT_NE(error.find("4x4"), std::string::npos);
  glm::ivec2 size{0};
  std::vector<std::uint8_t> pixels;
  EXPECT_FALSE(readPng(scratchPath("missing.png"), size, pixels, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace quarterturn::render
