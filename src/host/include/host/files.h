// The persistent data directory and whole-file access within it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarterturn::host {

class Files {
 public:
  virtual ~Files() = default;
  // The directory's path text, as the platform gives it.
  virtual std::string dataPath() const = 0;
  virtual bool exists(const std::string& path) const = 0;
  // Throws std::runtime_error naming the path when the file cannot be read.
  virtual std::vector<std::uint8_t> read(const std::string& path) const = 0;
  // Replaces the file's content so that a reader sees either the old or the new content,
  // never a torn mix. Throws std::runtime_error naming the path on failure.
  virtual void replace(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace quarterturn::host
