// A parsed JSON file read through handles that know their place, so complaints can name it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene_file/text_file.h"

namespace quarterturn::engine {

// Members keep the file's order, so the first complaint is about the first bad thing.
using Json = nlohmann::ordered_json;

class JsonAt;

class JsonSource {
 public:
  // Refuses text that is not JSON, with the line and column of the fault.
  JsonSource(std::string_view text, std::string file);

  JsonAt root() const;
  const std::string& file() const { return file_; }
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const;

 private:
  std::optional<int> lineOf(std::string_view pointer) const;

  std::string file_;
  Json json_;
  // The line each value starts on, by its number in the order the values start: a number is
  // found again from the document and a pointer, so nothing is kept per pointer.
  std::vector<int> lines_;
  bool lineless_ = false;  // led by a byte-order mark: lines below the document were never told
};

class JsonAt {
 public:
  JsonAt(const Json& value, std::string pointer, const JsonSource& source)
      : value_(&value), pointer_(std::move(pointer)), source_(&source) {}

  const Json& json() const { return *value_; }
  const std::string& pointer() const { return pointer_; }
  const JsonSource& source() const { return *source_; }
  [[noreturn]] void fail(const std::string& message) const;

  // An object whose keys are all among `known`.
  void expectObject(std::initializer_list<std::string_view> known) const;
  std::optional<JsonAt> find(std::string_view key) const;       // on an object
  JsonAt get(std::string_view key) const;                       // on an object; the key is required
  std::vector<JsonAt> items() const;                            // an array's elements
  std::vector<std::pair<std::string, JsonAt>> members() const;  // an object's, in order

  std::string text() const;
  std::string name() const;  // a non-empty text
  bool boolean() const;
  double number() const;  // finite
  double number(double lo, double hi) const;
  std::int64_t integer() const;
  int integer(int lo, int hi) const;
  // Every coordinate within [lo, hi].
  glm::dvec2 vec2(double lo, double hi) const;
  glm::dvec3 vec3(double lo, double hi) const;

 private:
  JsonAt child(std::string_view key, const Json& value) const;
  JsonAt child(std::size_t index, const Json& value) const;
  void expect(bool ok, std::string_view what) const;

  const Json* value_;
  std::string pointer_;
  const JsonSource* source_;
};

// The reference token of `key` in a JSON pointer: '~' and '/' are escaped.
std::string pointerToken(std::string_view key);

// "a string", "an array", ...: how a value is named in complaints.
std::string describe(const Json& value);
std::string formatNumber(double value);

}  // namespace quarterturn::engine
