// What both builds of the engine's files share: paths fit for a log line, and files that keep
// only their latest lines, both made of the other calls.
#include <cstdio>
#include <stdexcept>

#include "engine/services/file_io.h"

namespace quarterturn::engine {

std::string printablePath(std::string_view path) {
  std::string out;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(u));
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

bool appendLineWithin(const std::string& path, std::string_view line, std::size_t limitBytes) {
  // A path holding a NUL has no size either, and appendToFile refuses it.
  const std::optional<std::uintmax_t> size = regularFileSize(path);
  if (!size || *size + line.size() + 1 <= limitBytes) return appendToFile(path, line);
  const FileRead file = readFile(path);
  if (file.error)
    throw std::runtime_error(
        "cannot append to '" + printablePath(path) +
        "': reading it to drop its oldest lines failed: " + file.error.message());
  std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  // A torn last line is dropped with the old ones: readers skip it anyway.
  const std::size_t lastBreak = text.rfind('\n');
  text = text.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
  // Half the limit, so a full file is rewritten once per half of its size, not per line.
  const std::size_t keep = limitBytes / 2 > line.size() ? limitBytes / 2 - line.size() : 0;
  std::size_t start = text.size();
  while (start > 0) {
    const std::size_t previousBreak = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
    const std::size_t lineStart = previousBreak == std::string_view::npos ? 0 : previousBreak + 1;
    if (text.size() - lineStart > keep) break;
    start = lineStart;
  }
  std::string kept(text.substr(start));
  kept += line;
  replaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
  return false;
}

}  // namespace quarterturn::engine
