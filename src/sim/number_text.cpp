// The portable versions stand on printf and strtod, whose results are exact in glibc and
// musl alike; the rest is choosing the digits and the layout the way std::to_chars does.
#include "sim/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quarterturn::sim {
namespace portable {
namespace {

bool readsBackAs(const std::string& text, float v) {
  return std::strtof(text.c_str(), nullptr) == v;
}

struct Decimal {
  std::string digits;  // no sign, no point, no trailing zeros
  int exponent = 0;    // of the first digit
};

// `v` (positive, finite) correctly rounded to `count` significant digits.
Decimal rounded(float v, int count) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*e", count - 1, static_cast<double>(v));
  Decimal d;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

std::string scientific(const Decimal& d) {
  std::string s = d.digits.substr(0, 1);
  if (d.digits.size() > 1) {
    // Appended piece by piece: GCC 12 at -O3 mistakes `"." + substr` for an overlapping copy.
    s += '.';
    s.append(d.digits, 1, std::string::npos);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return s + exponent;
}

// One unit more in the last place; empty when that carries out of the first digit, a case
// fewer digits already covered.
std::string nextUp(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return {};
}

// The fewest significant digits that read back as v and, of those, the nearest to v. The
// correctly rounded candidate is the nearest; only at a power of two, where the float's
// interval is narrower below than above, can it fall short while the one above it fits.
Decimal shortestDigits(float v) {
  for (int count = 1; count < 9; ++count) {
    Decimal d = rounded(v, count);
    if (readsBackAs(scientific(d), v)) return d;
    if (Decimal up{nextUp(d.digits), d.exponent};
        !up.digits.empty() && readsBackAs(scientific(up), v))
      return up;
  }
  return rounded(v, 9);  // nine digits always read back
}

}  // namespace

std::string shortestText(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";

  Decimal d = shortestDigits(std::fabs(v));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const std::string sci = scientific(d);
  const int count = static_cast<int>(d.digits.size());
  std::string fixed;
  if (d.exponent >= count - 1) {
    // An integer: in plain notation its exact value, not the shortest digits padded out.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(v)));
    fixed = buf;
  } else if (d.exponent >= 0) {
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    fixed = d.digits.substr(0, whole) + "." + d.digits.substr(whole);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  // The shorter of the two; plain notation on a tie.
  return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

std::optional<double> parseNumber(std::string_view text) {
  // std::from_chars's grammar: an optional minus (no plus, no blanks), digits with an
  // optional point, an optional exponent; no hexadecimal, and here nothing after it.
  std::size_t i = 0;
  const auto digitsFrom = [&](std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') ++n;
    return n;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t whole = digitsFrom(i);
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') fraction = digitsFrom(++i);
  i += fraction;
  if (whole + fraction == 0) return std::nullopt;
  const std::size_t mantissaEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t at = i + 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = digitsFrom(at);
    if (exponent == 0) return std::nullopt;  // from_chars would stop before the 'e'
    i = at + exponent;
  }
  if (i != text.size()) return std::nullopt;

  const std::string copy(text);
  const double v = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(v)) return std::nullopt;
  if (v == 0 && copy.substr(0, mantissaEnd).find_first_of("123456789") != std::string::npos)
    return std::nullopt;  // underflowed to zero: from_chars calls that out of range
  return v;
}

}  // namespace portable

// Defined only where to_chars and from_chars take floating point.
#if defined(__cpp_lib_to_chars)
std::string shortestText(float v) {
  char buf[32];
  const auto end = std::to_chars(std::begin(buf), std::end(buf), v).ptr;
  return std::string(buf, end);
}

std::optional<double> parseNumber(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}
#else
std::string shortestText(float v) {
  return portable::shortestText(v);
}

std::optional<double> parseNumber(std::string_view text) {
  return portable::parseNumber(text);
}
#endif

}  // namespace quarterturn::sim
