// host::Files on the real file system.
#pragma once

#include <string>

#include "host/files.h"

namespace quarterturn::engine {

class DiskFiles final : public host::Files {
 public:
  // `dataPath` is handed back exactly as given: the game appends file names to it with
  // nothing between, so a path without a trailing separator puts files beside the folder.
  // Made once at start, it deletes the temporaries that runs killed mid-save left in that
  // folder (see removeStaleTemporaries), which would otherwise pile up.
  explicit DiskFiles(std::string dataPath);

  std::string dataPath() const override { return dataPath_; }
  bool exists(const std::string& path) const override;
  std::vector<std::uint8_t> read(const std::string& path) const override;
  void replace(const std::string& path, const std::vector<std::uint8_t>& bytes) override;

 private:
  std::string dataPath_;
};

}  // namespace quarterturn::engine
