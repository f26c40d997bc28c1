// The web page's files: the scenes it ships and the save folder, in memory, with every change
// under the kept folder reported so the page can write it to the browser's storage. The
// engine's file calls run on it in the page (stored_files.cpp); it knows nothing of browsers,
// so native tests hold it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/services/file_io.h"

namespace quarterturn::web {

class FileStore {
 public:
  // What became of a file under the kept folder.
  enum class Change {
    Replaced = 0,  // `bytes` are the whole file now (page.js knows these numbers)
    Appended = 1,  // `bytes` went on its end (a torn line's closing '\n' first, when it had one)
    Removed = 2,   // no bytes
  };
  // Told of each change under the kept folder once it is made. A replacement is one call, so
  // storage that writes each call at once (as IndexedDB's put does) holds the old bytes or the
  // new, never a mix; an append is only what it added, so a long file of events costs each
  // event its own bytes.
  using Listener = void (*)(const std::string& path, Change change,
                            std::span<const std::uint8_t> bytes);

  // `keptFolder` ends with '/'.
  FileStore(std::string keptFolder, Listener listener);

  // A file as it was found at the start (shipped, or stored by an earlier visit): not
  // reported. Returns the bytes kept, which stay where they are until the file changes.
  std::vector<std::uint8_t>& add(const std::string& path, std::vector<std::uint8_t> bytes);
  // The names of the files in the kept folder and below it, relative to it.
  std::vector<std::string> keptFiles() const;
  // Every file in the kept folder and below it goes, unreported: the storage holds another
  // state of them, which is about to be added in their place.
  void forgetKept();

  // As the engine's calls of the same names (engine/services/file_io.h) promise.
  engine::FileRead read(const std::string& path, std::size_t maxBytes) const;
  void replace(const std::string& path, std::span<const std::uint8_t> bytes);
  bool append(const std::string& path, std::string_view text);
  bool exists(const std::string& path) const;
  std::optional<std::uintmax_t> size(const std::string& path) const;
  std::error_code rename(const std::string& from, const std::string& to);
  std::error_code makeFolders(const std::string& path);
  std::string makeTemporaryFolder();
  void removeFolder(const std::string& path);

 private:
  bool isFolder(std::string_view path) const;
  void changed(const std::string& path, Change change, std::span<const std::uint8_t> bytes) const;

  std::string kept_;
  Listener listener_;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
  std::set<std::string, std::less<>> folders_;  // each without its trailing '/'
  unsigned temporaries_ = 0;
};

}  // namespace quarterturn::web
