// Strict on purpose: the file is only ever written by us, so anything unexpected means it was
// damaged, and a damaged file is set aside rather than half believed.
#include "engine/services/prefs_format.h"

#include <charconv>

namespace quarterturn::engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool control(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

bool escaped(unsigned char c) {
  return c == '%' || c == '=' || control(c);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decodeKey(std::string_view text, int line) {
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // We write these as %XX, so one as it is means the file was damaged.
    if (control(static_cast<unsigned char>(text[i])))
      throw PrefsFormatError("line " + std::to_string(line) +
                             ": the key holds a control character");
    if (text[i] != '%') {
      key += text[i];
      continue;
    }
    const bool complete = i + 2 < text.size();
    const int hi = complete ? hexDigit(text[i + 1]) : -1;
    const int lo = complete ? hexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0)
      throw PrefsFormatError("line " + std::to_string(line) +
                             ": a '%' in the key is not followed "
                             "by two hexadecimal digits");
    key += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return key;
}

}  // namespace

std::string encodePrefs(const PrefsValues& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    // A mark at the very start is what editors add, so the reader refuses it; a key that
    // really begins with one has its first byte escaped.
    const bool markFirst = text.empty() && key.starts_with(kByteOrderMark);
    for (std::size_t i = 0; i < key.size(); ++i) {
      const char c = key[i];
      const auto u = static_cast<unsigned char>(c);
      if (escaped(u) || (markFirst && i == 0)) {
        text += '%';
        text += kHex[u >> 4];
        text += kHex[u & 0xF];
      } else {
        text += c;
      }
    }
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  return text;
}

PrefsValues decodePrefs(std::string_view text) {
  // The file was edited by hand, or is not ours: its first key would silently change.
  if (text.starts_with(kByteOrderMark))
    throw PrefsFormatError("line 1: the file starts with a byte order mark");
  PrefsValues values;
  int line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view content = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line;
    if (content.empty()) continue;
    const auto fail = [&](const char* what) {
      throw PrefsFormatError("line " + std::to_string(line) + ": " + what);
    };
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos) fail("expected key=value");
    const std::string_view number = content.substr(eq + 1);
    std::int32_t value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error == std::errc::invalid_argument ||
        rest != number.data() + number.size())
      fail("the value is not a whole number");
    if (error == std::errc::result_out_of_range) fail("the value does not fit in 32 bits");
    if (!values.emplace(decodeKey(content.substr(0, eq), line), value).second)
      fail("the key is set twice");
  }
  return values;
}

}  // namespace quarterturn::engine
