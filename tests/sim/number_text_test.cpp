// The runner's numbers read and print the same with or without floating-point charconv: the
// portable versions are held to the standard library's answers.
#include "sim/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace quarterturn::sim {
namespace {

// With no precision given, to_chars writes the fewest digits that read back to the same float. It
// adds no terminating null, so the string is built from the pointer range.
std::string reference(float v) {
  char buf[64];
  const auto end = std::to_chars(std::begin(buf), std::end(buf), v).ptr;
  return std::string(buf, end);
}

TEST(NumberText, PrintsWhatToCharsPrints) {
  const float cases[] = {
      0.f,
      -0.f,
      1.f,
      -1.f,
      0.1f,
      0.5f,
      90.f,
      180.f,
      270.00003f,
      359.99997f,
      1e-5f,
      1.5e-4f,
      0.001f,
      100000.f,
      123456.7f,
      1234567.f,
      16777216.f,
      123456792.f,
      1e10f,
      1e20f,
      4e9f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      -std::numeric_limits<float>::quiet_NaN(),
      // Powers of two, where the float's interval is lopsided.
      8388608.f,
      0.25f,
      1.f / 1024,
      9.313225746154785e-10f,
      1.7014118346046923e38f,
  };
  for (float v : cases) {
    // Texts are compared, not floats, so NaN and the sign of -0 are checked too; a float == could
    // do neither.
    EXPECT_EQ(portable::shortestText(v), reference(v)) << reference(v);
    EXPECT_EQ(shortestText(v), reference(v));
  }
}

TEST(NumberText, PrintsWhatToCharsPrintsAcrossAllMagnitudes) {
  // Random bit patterns cover every exponent; every power of two and its neighbours cover
  // the lopsided intervals; the degrees a turn passes through cover what scripts print.
  std::mt19937 gen(12345);
  for (int i = 0; i < 100000; ++i) {
    // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes, hence
    // the narrowing first. NaNs and infinities are among the patterns.
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
    ASSERT_EQ(portable::shortestText(v), reference(v)) << std::bit_cast<std::uint32_t>(v);
  }
  // Exponent 0 gives zero and the subnormals; 255 is left out because it encodes only infinities
  // and NaNs.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (std::uint32_t mantissa : {0u, 1u, 2u, 0x7ffffeu, 0x7fffffu}) {
      // The sign bit stays clear. Exponent 127 with mantissa 0 is 1.0, and exponent 126 with
      // mantissa 0x7fffff is the float just below it.
      const float v = std::bit_cast<float>(exponent << 23 | mantissa);
      ASSERT_EQ(portable::shortestText(v), reference(v)) << std::bit_cast<std::uint32_t>(v);
    }
  }
  for (int step = 0; step <= 36000; ++step) {
    // Dividing a whole step avoids the error that repeated adding would build up: step 9050 gives
    // exactly 90.5.
    const float v = static_cast<float>(step) / 100.f;
    ASSERT_EQ(portable::shortestText(v), reference(v));
  }
}

TEST(NumberText, ReadsWhatFromCharsReads) {
  struct Case {
    const char* text;
    // Empty means the whole text must be refused, even where a prefix such as the 1 of "1e" would
    // read as a number.
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0.0},
      {"-0", -0.0},
      {"1", 1.0},
      {"0.25", 0.25},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5e-3", -0.0005},
      {"1E5", 1e5},
      {"00012", 12.0},
      {"1e+2", 100.0},
      {"1e-310", 1e-310},
      {"4.9e-324", 4.9e-324},
      {"0e-999", 0.0},
      {"0.1", 0.1},
      // Refused: what from_chars stops short of, out of range, or not finite.
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0x10", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.5e3x", std::nullopt},
      {"1e400", std::nullopt},
      {"1e-400", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"--1", std::nullopt},
      {"1..2", std::nullopt},
  };
  for (const Case& c : cases) {
    for (const auto& parse : {&parseNumber, &portable::parseNumber}) {
      const std::optional<double> got = parse(c.text);
      // Must stop the test on a mismatch: past this check, a value in got guarantees one in
      // c.value, which is dereferenced below.
      ASSERT_EQ(got.has_value(), c.value.has_value()) << "'" << c.text << "'";
      if (got) {
        EXPECT_EQ(*got, *c.value) << c.text;
        // -0.0 == 0.0 holds, so only the sign bit shows whether "-0" kept its minus.
        EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << c.text;
      }
    }
  }
}

TEST(NumberText, ReadsBackWhatItPrints) {
  std::mt19937 gen(99);
  for (int i = 0; i < 20000; ++i) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
    // Infinities and NaNs print as words, which parseNumber refuses.
    if (!std::isfinite(v)) continue;
    const std::optional<double> back = portable::parseNumber(portable::shortestText(v));
    ASSERT_TRUE(back.has_value());
    // The text is read as a double, so it matches v only once rounded to float: "0.1" read as a
    // double differs from 0.1f.
    ASSERT_EQ(static_cast<float>(*back), v);
  }
}

}  // namespace
}  // namespace quarterturn::sim
