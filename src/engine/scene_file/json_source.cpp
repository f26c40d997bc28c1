// Typed reads of JSON values, each refusing a wrong value with its place in the file.
#include "engine/scene_file/json_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "engine/scene_file/scene_file_error.h"
#include "engine/scene_file/scene_limits.h"
#include "engine/scene_file/text_file.h"

namespace quarterturn::engine {
namespace {

struct Place {
  int line;
  int column;
};

Place placeOf(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t lineStart = before.rfind('\n');
  return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
          static_cast<int>(lineStart == std::string_view::npos ? at + 1 : at - lineStart)};
}

// The parser's own words, without its exception name and position prefix.
std::string detailOf(const std::string& what) {
  std::size_t from = what.find("] ");
  from = from == std::string::npos ? 0 : from + 2;
  if (const std::size_t p = what.find("parse error", from); p != std::string::npos) {
    if (const std::size_t colon = what.find(": ", p); colon != std::string::npos) from = colon + 2;
  }
  return what.substr(from);
}

// Hands the parser one byte at a time and notes the last one it took: the parser tells a
// reader of its events nothing of where they are in the text.
class TrackedBytes {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedBytes(const char* at, const char** lastRead) : at_(at), lastRead_(lastRead) {}
  reference operator*() const {
    *lastRead_ = at_;
    return *at_;
  }
  TrackedBytes& operator++() {
    ++at_;
    return *this;
  }
  TrackedBytes operator++(int) {
    TrackedBytes before = *this;
    ++at_;
    return before;
  }
  bool operator==(const TrackedBytes& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** lastRead_;
};

// The one pass over the text: builds the document from the parser's events and checks each
// value against the limits as it starts, so what a text past them would cost is never spent;
// notes the line each value starts on. A syntax error is the parser's, in its own words.
class Reader {
 public:
  Reader(std::string_view text, const std::string& file, Json& root, std::vector<int>& lines,
         bool lineless)
      : text_(text), file_(file), root_(root), lines_(lines), lineless_(lineless) {}

  // Throws SceneFileError for a text beyond a limit or with a key repeated within an object,
  // and the parser's exception for one that is not JSON.
  void run() {
    const char* begin = text_.data();
    lastRead_ = begin;
    Json::sax_parse(TrackedBytes(begin, &lastRead_), TrackedBytes(begin + text_.size(), &lastRead_),
                    this);
    // A repeated key is only a complaint about a text that is JSON and within the limits.
    if (repeated_) throw *repeated_;
  }

  bool null() { return scalar(Json(nullptr)); }
  bool boolean(bool b) { return scalar(Json(b)); }
  bool number_integer(Json::number_integer_t i) { return number(Json(i)); }
  bool number_unsigned(Json::number_unsigned_t u) { return number(Json(u)); }
  bool number_float(Json::number_float_t d, const Json::string_t&) { return number(Json(d)); }
  bool binary(Json::binary_t& b) { return scalar(Json(Json::binary_t(std::move(b)))); }
  bool string(Json::string_t& s) {
    begin();
    if (s.size() > limits::kStringBytes)
      refuse(pointer(levels_.size()), here(),
             "a string longer than " + std::to_string(limits::kStringBytes) + " bytes");
    place(Json(std::move(s)));
    return true;
  }
  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Json::string_t& k) {
    Level& object = levels_.back();
    if (++object.count > limits::kObjectMembers)
      refuse(pointer(levels_.size() - 1), object.start,
             "an object of more than " + std::to_string(limits::kObjectMembers) + " members");
    if (k.size() > limits::kStringBytes)
      refuse(pointer(levels_.size() - 1), object.start,
             "a key longer than " + std::to_string(limits::kStringBytes) + " bytes");
    object.key = pointerToken(k);
    auto [member, added] = object.value->get_ref<Json::object_t&>().emplace(k, nullptr);
    // A text led by a byte-order mark has never been held to distinct keys; the later one wins.
    if (!added && !lineless_ && !repeated_)
      repeated_.emplace(file_, pointer(levels_.size()), lineAt(here()),
                        "the key '" + k + "' appears twice");
    member_ = &member->second;
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

 private:
  struct Level {
    Json* value;
    std::size_t start;      // where in the text it opens
    std::size_t count = 0;  // elements or members so far
    std::string key;        // the latest member's, as a pointer token
  };

  // The pointer of the container `depth` levels down; of the value being read at the depth
  // of them all.
  std::string pointer(std::size_t depth) const {
    std::string out;
    for (std::size_t i = 0; i < depth; ++i)
      out += "/" +
             (levels_[i].value->is_array() ? std::to_string(levels_[i].count - 1) : levels_[i].key);
    return out;
  }

  // Every value, as it starts.
  void begin() {
    if (!levels_.empty() && levels_.back().value->is_array() &&
        ++levels_.back().count > limits::kArrayElements)
      refuse(pointer(levels_.size() - 1), levels_.back().start,
             "an array of more than " + std::to_string(limits::kArrayElements) + " elements");
    if (++values_ > limits::kValues)
      refuse(pointer(levels_.size()), here(),
             "more than " + std::to_string(limits::kValues) + " values in the file");
    if (levels_.size() > static_cast<std::size_t>(limits::kDepth))
      refuse(pointer(levels_.size()), here(),
             "nested deeper than " + std::to_string(limits::kDepth) + " levels");
    lines_.push_back(lineAt(here()));
  }

  // Where the value just begun goes: the document, the end of its array, or the member whose
  // key came last.
  Json* place(Json&& value) {
    if (levels_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *levels_.back().value;
    if (parent.is_array()) {
      auto& elements = parent.get_ref<Json::array_t&>();
      elements.push_back(std::move(value));
      return &elements.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  bool scalar(Json&& value) {
    begin();
    place(std::move(value));
    return true;
  }

  // The parser knows a number has ended only once it has read the byte after it.
  bool number(Json&& value) {
    if (lastRead_ > text_.data() &&
        std::string_view("+-.0123456789eE").find(*lastRead_) == std::string_view::npos)
      --lastRead_;
    return scalar(std::move(value));
  }

  // A container's elements go into it where it lies, so it is placed before they come: none of
  // the containers open can move while another is being filled.
  bool open(Json::value_t type) {
    begin();
    levels_.push_back({place(Json(type)), here(), 0, {}});
    return true;
  }

  bool close() {
    levels_.pop_back();
    return true;
  }

  std::size_t here() const { return static_cast<std::size_t>(lastRead_ - text_.data()); }

  // Counted on from the last place asked about: values are asked about in the order they
  // start, and only a refusal asks again about where its container opened.
  int lineAt(std::size_t at) {
    if (at >= counted_) {
      line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                           text_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    } else {
      line_ -=
          static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at),
                                      text_.begin() + static_cast<std::ptrdiff_t>(counted_), '\n'));
    }
    counted_ = at;
    return line_;
  }

  // The line is that of where the value named by `pointer` starts, as in every complaint.
  [[noreturn]] void refuse(const std::string& pointer, std::size_t start,
                           const std::string& message) {
    throw SceneFileError(file_, pointer, lineAt(start), message);
  }

  std::string_view text_;
  const std::string& file_;
  Json& root_;
  std::vector<int>& lines_;
  const bool lineless_;
  const char* lastRead_ = nullptr;
  std::vector<Level> levels_;
  Json* member_ = nullptr;
  std::size_t values_ = 0;
  std::size_t counted_ = 0;  // lineAt's place in the text,
  int line_ = 1;             // and its line
  std::optional<SceneFileError> repeated_;
};

bool byteOrderMarked(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF");
}

void parse(std::string_view text, const std::string& file, Json& json, std::vector<int>& lines) {
  if (text.size() > limits::kFileBytes)
    throw SceneFileError(file, "", std::nullopt, tooLargeFile(text.size()));
  try {
    Reader(text, file, json, lines, byteOrderMarked(text)).run();
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1 and stops at the offending one.
    const Place at = placeOf(text, e.byte == 0 ? 0 : e.byte - 1);
    throw SceneFileError(file, "", at.line, detailOf(e.what()), at.column);
  } catch (const Json::exception& e) {
    // A number beyond double range is refused without a position, but with its text.
    const std::string detail = detailOf(e.what());
    const std::size_t open = detail.find('\''), close = detail.rfind('\'');
    std::optional<Place> at;
    if (open != std::string::npos && close > open + 1) {
      const std::size_t found = text.find(detail.substr(open + 1, close - open - 1));
      if (found != std::string_view::npos) at = placeOf(text, found);
    }
    throw SceneFileError(file, "", at ? std::optional(at->line) : std::nullopt, detail,
                         at ? std::optional(at->column) : std::nullopt);
  }
}

// Values are numbered as they start, so a value's number is its parent's, one more, and the
// values in the siblings before it.
std::size_t valuesIn(const Json& value) {
  std::size_t n = 1;
  if (value.is_structured())
    for (const Json& inner : value) n += valuesIn(inner);
  return n;
}

}  // namespace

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

JsonSource::JsonSource(std::string_view text, std::string file)
    : file_(std::move(file)), lineless_(byteOrderMarked(text)) {
  parse(text, file_, json_, lines_);
}

// Only asked on the way to a refusal, so it walks the document rather than keep an index.
std::optional<int> JsonSource::lineOf(std::string_view pointer) const {
  if (lines_.empty()) return std::nullopt;
  if (lineless_) return pointer.empty() ? std::optional(1) : std::nullopt;
  const Json* at = &json_;
  std::size_t number = 0;
  for (std::size_t from = 0; from < pointer.size();) {
    if (pointer[from] != '/') return std::nullopt;
    const std::size_t next = std::min(pointer.find('/', from + 1), pointer.size());
    const std::string_view token = pointer.substr(from + 1, next - from - 1);
    from = next;
    ++number;
    const Json* found = nullptr;
    if (at->is_object()) {
      for (auto it = at->begin(); it != at->end() && !found; ++it) {
        if (pointerToken(it.key()) == token) {
          found = &*it;
        } else {
          number += valuesIn(*it);
        }
      }
    } else if (at->is_array()) {
      std::size_t index = 0;
      const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
      if (error == std::errc() && end == token.data() + token.size() &&
          std::to_string(index) == token && index < at->size()) {
        for (std::size_t i = 0; i < index; ++i) number += valuesIn((*at)[i]);
        found = &(*at)[index];
      }
    }
    if (!found) return std::nullopt;
    at = found;
  }
  return lines_[number];
}

JsonAt JsonSource::root() const {
  return JsonAt(json_, "", *this);
}

void JsonSource::fail(const std::string& pointer, const std::string& message) const {
  throw SceneFileError(file_, pointer, lineOf(pointer), message);
}

void JsonAt::fail(const std::string& message) const {
  source_->fail(pointer_, message);
}

JsonAt JsonAt::child(std::string_view key, const Json& value) const {
  return JsonAt(value, pointer_ + "/" + pointerToken(key), *source_);
}

JsonAt JsonAt::child(std::size_t index, const Json& value) const {
  return JsonAt(value, pointer_ + "/" + std::to_string(index), *source_);
}

void JsonAt::expect(bool ok, std::string_view what) const {
  if (!ok) fail("expected " + std::string(what) + ", got " + describe(*value_));
}

void JsonAt::expectObject(std::initializer_list<std::string_view> known) const {
  expect(value_->is_object(), "an object");
  for (const auto& [key, value] : value_->items()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string list;
    for (const auto k : known) list += (list.empty() ? "'" : ", '") + std::string(k) + "'";
    child(key, value)
        .fail("unknown key '" + key + "'" + (list.empty() ? "" : "; expected one of " + list));
  }
}

std::optional<JsonAt> JsonAt::find(std::string_view key) const {
  expect(value_->is_object(), "an object");
  const auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return child(key, *it);
}

JsonAt JsonAt::get(std::string_view key) const {
  auto found = find(key);
  if (!found) fail("missing '" + std::string(key) + "'");
  return *found;
}

std::vector<JsonAt> JsonAt::items() const {
  expect(value_->is_array(), "an array");
  std::vector<JsonAt> out;
  out.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) out.push_back(child(i, (*value_)[i]));
  return out;
}

std::vector<std::pair<std::string, JsonAt>> JsonAt::members() const {
  expect(value_->is_object(), "an object");
  std::vector<std::pair<std::string, JsonAt>> out;
  for (const auto& [key, value] : value_->items()) out.emplace_back(key, child(key, value));
  return out;
}

std::string JsonAt::text() const {
  expect(value_->is_string(), "a string");
  return value_->get<std::string>();
}

std::string JsonAt::name() const {
  std::string s = text();
  if (s.empty()) fail("must not be empty");
  return s;
}

bool JsonAt::boolean() const {
  expect(value_->is_boolean(), "a boolean");
  return value_->get<bool>();
}

double JsonAt::number() const {
  expect(value_->is_number(), "a number");
  const double d = value_->get<double>();
  if (!std::isfinite(d)) fail("the number is too large");
  return d;
}

double JsonAt::number(double lo, double hi) const {
  const double d = number();
  if (d < lo || d > hi)
    fail("must be between " + formatNumber(lo) + " and " + formatNumber(hi) + ", got " +
         formatNumber(d));
  return d;
}

std::int64_t JsonAt::integer() const {
  if (value_->is_number_float()) fail("expected an integer, got " + formatNumber(number()));
  expect(value_->is_number_integer(), "an integer");
  if (value_->is_number_unsigned() &&
      value_->get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    fail("the integer is too large");
  return value_->get<std::int64_t>();
}

int JsonAt::integer(int lo, int hi) const {
  const std::int64_t i = integer();
  if (i < lo || i > hi)
    fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ", got " +
         std::to_string(i));
  return static_cast<int>(i);
}

glm::dvec2 JsonAt::vec2(double lo, double hi) const {
  const auto v = items();
  if (v.size() != 2) fail("expected 2 numbers [x, y], got " + std::to_string(v.size()));
  return {v[0].number(lo, hi), v[1].number(lo, hi)};
}

glm::dvec3 JsonAt::vec3(double lo, double hi) const {
  const auto v = items();
  if (v.size() != 3) fail("expected 3 numbers [x, y, z], got " + std::to_string(v.size()));
  return {v[0].number(lo, hi), v[1].number(lo, hi), v[2].number(lo, hi)};
}

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unexpected value";
  }
}

std::string formatNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace quarterturn::engine
