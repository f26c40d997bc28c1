// The engine's file calls on the page. Its files live in memory; what changes in the save
// folder is handed to page.js, which writes it to IndexedDB after the frame. There are no
// temporaries: a replacement reaches the browser's storage as one write, old bytes or new.
#include "web/stored_files.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/services/file_io.h"
#include "web/file_delta.h"
#include "web/shipped_files.h"

namespace quarterturn::web {
namespace {

// `change` is FileStore::Change's number: 0 replaced, 1 appended, 2 removed.
EM_JS(void, keepInBrowser, (const char* path, int change, const std::uint8_t* bytes, int size),
      { Module["qtKeep"](UTF8ToString(path), change, HEAPU8.slice(bytes, bytes + size)); });

void keep(const std::string& path, FileStore::Change change, std::span<const std::uint8_t> bytes) {
  keepInBrowser(path.c_str(), static_cast<int>(change), bytes.data(),
                static_cast<int>(bytes.size()));
}

}  // namespace

FileStore& pageFiles() {
  static FileStore* files = [] {
    auto* made = new FileStore(kSaveFolder, keep);  // lives as long as the tab
    const std::span<const ShippedFile> shipped = shippedFiles();
    for (std::size_t i = 0; i < shipped.size(); ++i) {
      Undelta file = shippedBytes(shipped, i);
      // The build checks every delta, so this is a broken build: the scene is missing, and
      // the game says so when it asks for it.
      if (file.error)
        std::fprintf(stderr, "%s: %s at byte %zu of its delta\n", shipped[i].path, file.error,
                     file.at);
      else
        made->add(shipped[i].path, std::move(file.bytes));
    }
    return made;
  }();
  return *files;
}

}  // namespace quarterturn::web

namespace quarterturn::engine {

using web::pageFiles;

FileRead readFile(const std::string& path, std::size_t maxBytes) {
  return pageFiles().read(path, maxBytes);
}

void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  pageFiles().replace(path, bytes);
}

bool appendToFile(const std::string& path, std::string_view text) {
  return pageFiles().append(path, text);
}

bool pathExists(const std::string& path) {
  return pageFiles().exists(path);
}

bool nameTaken(const std::string& path) {
  return path.find('\0') != std::string::npos || pageFiles().exists(path);
}

std::optional<std::uintmax_t> regularFileSize(const std::string& path) {
  return pageFiles().size(path);
}

std::error_code renameFile(const std::string& from, const std::string& to) {
  return pageFiles().rename(from, to);
}

std::error_code makeFolders(const std::string& path) {
  return pageFiles().makeFolders(path);
}

std::string makeTemporaryFolder() {
  return pageFiles().makeTemporaryFolder();
}

void removeFolder(const std::string& path) {
  pageFiles().removeFolder(path);
}

bool isTemporaryName(std::string_view) {
  return false;  // the page makes none
}

int removeStaleTemporaries(const std::filesystem::path&, std::string_view) {
  return 0;
}

}  // namespace quarterturn::engine

// Called by page.js before main, for each file an earlier visit left in the browser's storage:
// room for its bytes, which page.js then copies in. Only the save folder is taken, so what the
// browser holds never stands in for a shipped scene.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* qt_web_stored_file(const char* path, int size) {
  const std::string name(path);
  if (!name.starts_with(quarterturn::web::kSaveFolder) || size < 0) return nullptr;
  return quarterturn::web::pageFiles()
      .add(name, std::vector<std::uint8_t>(static_cast<std::size_t>(size)))
      .data();
}

// For the test page: the save folder's files, one name per line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qt_web_saved_files() {
  static std::string names;
  names.clear();
  for (const std::string& name : quarterturn::web::pageFiles().keptFiles())
    names += (names.empty() ? "" : "\n") + name;
  return names.c_str();
}
