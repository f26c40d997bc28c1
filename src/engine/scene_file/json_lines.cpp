// A second, lenient pass over text the parser has accepted: it only tracks lines and keys.
#include "engine/scene_file/json_lines.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene_file/scene_file_error.h"

namespace quarterturn::engine {
namespace {

// Walks JSON text by recursive descent, numbering each value as it starts and recording its line,
// so a JSON pointer can later be turned into a line. Scan::value dispatches to object and array,
// which call step to record how a child is reached from its parent and then call value again one
// level deeper. Both tables belong to JsonLines and are filled by reference during its
// constructor; lineOf then reads them only. Syntax is not checked here, so the text must have
// parsed before.
void appendUtf8(std::string& out, std::uint32_t code) {
  auto byte = [&](std::uint32_t b) {
    out.push_back(static_cast<char>(static_cast<unsigned char>(b)));
  };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

// One cursor, i_, moves forward through the text, and line_ follows it. A value's number is its
// index in lines_, so the document is 0 and a parent is numbered before its children.
class Scan {
 public:
  Scan(std::string_view text, const std::string& file, std::vector<int>& lines,
       std::unordered_map<std::string, std::uint32_t>& steps)
      : s_(text), file_(file), lines_(lines), steps_(steps) {}

  void value(int depth) {
    skipSpace();
    const auto number = static_cast<std::uint32_t>(lines_.size());
    lines_.push_back(line_);
    // The document is at depth 0, so values may lie up to kMaxDepth levels below it. The check
    // comes before the recursion, which bounds the stack used.
    if (depth > JsonLines::kMaxDepth)
      throw SceneFileError(
          file_, pointer(), line_,
          "nested deeper than " + std::to_string(JsonLines::kMaxDepth) + " levels");
    switch (peek()) {
      case '{':
        return object(number, depth);
      case '[':
        return array(number, depth);
      case '"':
        readString();
        return;
      // Numbers, true, false and null are skipped up to the next delimiter without being
      // interpreted.
      default:
        while (i_ < s_.size() &&
               std::string_view(",]} \t\r\n").find(s_[i_]) == std::string_view::npos)
          ++i_;
    }
  }

 private:
  // The pointer is only needed for a complaint, so it is put together then.
  std::string pointer() const {
    std::string out;
    for (const std::string& token : path_) out += "/" + token;
    return out;
  }

  // Must come directly before value(): it records lines_.size() as the child's number, and that is
  // the slot value() fills next. The caller pops path_ once the child is read.
  void step(std::uint32_t parent, std::string token) {
    steps_.emplace(std::to_string(parent) + "/" + token, static_cast<std::uint32_t>(lines_.size()));
    path_.push_back(std::move(token));
  }

  // At the end of the text the '\0' matches no structural character, so the loops in object and
  // array stop there.
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }

  void skipSpace() {
    for (; i_ < s_.size(); ++i_) {
      const char c = s_[i_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
    }
  }

  void object(std::uint32_t number, int depth) {
    ++i_;
    skipSpace();
    if (peek() == '}') {
      ++i_;
      return;
    }
    std::unordered_set<std::string> seen;
    for (;;) {
      skipSpace();
      if (peek() != '"') return;
      // Taken before the key and the space after it are read, since the colon or the value may
      // stand on a later line.
      const int keyLine = line_;
      const std::string key = readString();
      skipSpace();
      if (peek() == ':') ++i_;
      // Comes before the duplicate check so that the pointer in the complaint already ends in the
      // repeated key.
      step(number, pointerToken(key));
      if (!seen.insert(key).second)
        throw SceneFileError(file_, pointer(), keyLine, "the key '" + key + "' appears twice");
      value(depth + 1);
      path_.pop_back();
      skipSpace();
      if (peek() != ',') break;
      ++i_;
    }
    if (peek() == '}') ++i_;
  }

  void array(std::uint32_t number, int depth) {
    ++i_;
    skipSpace();
    if (peek() == ']') {
      ++i_;
      return;
    }
    for (std::size_t index = 0;; ++index) {
      step(number, std::to_string(index));
      value(depth + 1);
      path_.pop_back();
      skipSpace();
      if (peek() != ',') break;
      ++i_;
    }
    if (peek() == ']') ++i_;
  }

  std::uint32_t hex4() {
    std::uint32_t code = 0;
    for (int k = 0; k < 4 && i_ < s_.size(); ++k, ++i_) {
      const char c = s_[i_];
      // Lowercase is tested first because 'a' to 'f' lie above 'A' to 'F', which lie above the
      // digits in ASCII.
      const std::uint32_t digit = c >= 'a'   ? static_cast<std::uint32_t>(c - 'a' + 10)
                                  : c >= 'A' ? static_cast<std::uint32_t>(c - 'A' + 10)
                                             : static_cast<std::uint32_t>(c - '0');
      code = code * 16 + (digit & 0xF);
    }
    return code;
  }

  // Keys are decoded, because pointers name keys by their decoded text.
  std::string readString() {
    std::string out;
    ++i_;
    while (i_ < s_.size() && s_[i_] != '"') {
      const char c = s_[i_++];
      if (c != '\\' || i_ >= s_.size()) {
        out.push_back(c);
        continue;
      }
      const char e = s_[i_++];
      switch (e) {
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          std::uint32_t code = hex4();
          if (code >= 0xD800 && code < 0xDC00 && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            code = 0x10000 + ((code - 0xD800) << 10) + (hex4() - 0xDC00);
          }
          appendUtf8(out, code);
          break;
        }
        // The quote, backslash and slash escapes stand for themselves.
        default:
          out.push_back(e);
      }
    }
    ++i_;
    return out;
  }

  std::string_view s_;
  const std::string& file_;
  std::vector<int>& lines_;
  std::unordered_map<std::string, std::uint32_t>& steps_;
  std::vector<std::string> path_;  // the tokens from the document to the value being read
  std::size_t i_ = 0;
  int line_ = 1;
};

}  // namespace

// Escapes character by character, so the '~' of an escape just written is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string pointerToken(std::string_view key) {
  std::string out;
  for (const char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

JsonLines::JsonLines(std::string_view text, const std::string& file) {
  Scan(text, file, lines_, steps_).value(0);
}

// Follows one token at a time from value 0. In {"a":[5,6]} the pointer "/a/1" looks up "0/a",
// giving 1, then "1/1", giving 3, the number of the 6. The empty pointer names the document, and a
// token not recorded gives nothing. Keys in the pointer must already be escaped as pointerToken
// does it.
std::optional<int> JsonLines::lineOf(const std::string& pointer) const {
  if (lines_.empty()) return std::nullopt;
  std::uint32_t number = 0;
  for (std::size_t at = 0; at < pointer.size();) {
    if (pointer[at] != '/') return std::nullopt;
    const std::size_t next = std::min(pointer.find('/', at + 1), pointer.size());
    // The piece cut from the pointer keeps its leading slash, which completes the "<parent
    // number>/<token>" form that step() stores.
    const auto it = steps_.find(std::to_string(number) + pointer.substr(at, next - at));
    if (it == steps_.end()) return std::nullopt;
    number = it->second;
    at = next;
  }
  return lines_[number];
}

}  // namespace quarterturn::engine
