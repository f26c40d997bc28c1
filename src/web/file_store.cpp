// Files in memory behave as the disk's do where the engine can tell: a file needs its folder,
// a folder is not a file, a path holding a NUL names nothing. Errors read as the disk's do.
#include "web/file_store.h"

#include <stdexcept>
#include <utility>

namespace quarterturn::web {
namespace {

std::error_code errorOf(std::errc e) {
  return std::make_error_code(e);
}

bool holdsNul(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}

// Leaves at least one character, so "/" and "//" both come out as "/" rather than as an empty
// path. The view returned points into the caller's text.
std::string_view withoutSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

// "/a/b/" gives "/a", "/a" gives "/" and a bare "a" gives ".", the last two being folders isFolder
// accepts without looking.
std::string_view parentOf(std::string_view path) {
  path = withoutSlash(path);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void fail(std::string_view verb, const std::string& path, std::error_code error) {
  throw std::runtime_error("cannot " + std::string(verb) + " '" + engine::printablePath(path) +
                           "': " + error.message());
}

}  // namespace

FileStore::FileStore(std::string keptFolder, Listener listener)
    : kept_(std::move(keptFolder)), listener_(listener) {}

bool FileStore::isFolder(std::string_view path) const {
  path = withoutSlash(path);
  if (path == "/" || path == "." || folders_.contains(path)) return true;
  // A file's folders are there with it, as after a copy onto a disk.
  const std::string prefix = std::string(path) + "/";
  // The keys are sorted, so the first one not before "a/" either lies under it or no file does:
  // one lookup answers for the whole folder.
  const auto next = files_.lower_bound(prefix);
  return next != files_.end() && next->first.starts_with(prefix);
}

void FileStore::changed(const std::string& path, Change change,
                        std::span<const std::uint8_t> bytes) const {
  // A plain prefix test, which relies on the kept folder ending in '/': "/save/" leaves
  // "/save-2/x" out. Callers change files_ first, so the listener sees the new state.
  if (listener_ && path.starts_with(kept_)) listener_(path, change, bytes);
}

std::vector<std::uint8_t>& FileStore::add(const std::string& path,
                                          std::vector<std::uint8_t> bytes) {
  // Takes the place of an earlier file of that path and asks for no folder, since isFolder infers
  // one from the file. Adding or erasing other files leaves the returned reference valid, as
  // std::map moves no entries.
  return files_[path] = std::move(bytes);
}

std::vector<std::string> FileStore::keptFiles() const {
  std::vector<std::string> names;
  for (auto it = files_.lower_bound(kept_); it != files_.end() && it->first.starts_with(kept_);
       ++it)
    names.push_back(it->first.substr(kept_.size()));
  return names;
}

void FileStore::forgetKept() {
  // Only files go: folders_ is left alone, so folders made below the kept one are still there for
  // the files added next.
  auto it = files_.lower_bound(kept_);
  while (it != files_.end() && it->first.starts_with(kept_)) it = files_.erase(it);
}

engine::FileRead FileStore::read(const std::string& path, std::size_t maxBytes) const {
  engine::FileRead out;
  if (holdsNul(path)) {
    out.error = errorOf(std::errc::invalid_argument);
  } else if (const auto it = files_.find(path); it != files_.end()) {
    // The limit is inclusive: a file of exactly maxBytes is read.
    if (it->second.size() > maxBytes)
      out.error = errorOf(std::errc::file_too_large);
    else
      out.bytes = it->second;
  } else if (isFolder(path)) {
    out.error = errorOf(std::errc::is_a_directory);
  } else if (files_.contains(parentOf(path))) {
    out.error = errorOf(std::errc::not_a_directory);
  } else {
    out.error = errorOf(std::errc::no_such_file_or_directory);
  }
  return out;
}

void FileStore::replace(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (holdsNul(path)) fail("save", path, errorOf(std::errc::invalid_argument));
  if (isFolder(path)) fail("save", path, errorOf(std::errc::is_a_directory));
  if (!isFolder(parentOf(path))) fail("save", path, errorOf(std::errc::no_such_file_or_directory));
  // Indexing creates a missing entry, so every check must come before it; a refused save would
  // otherwise leave an empty file behind.
  std::vector<std::uint8_t>& file = files_[path];
  file.assign(bytes.begin(), bytes.end());
  changed(path, Change::Replaced, file);
}

bool FileStore::append(const std::string& path, std::string_view text) {
  if (holdsNul(path)) fail("append to", path, errorOf(std::errc::invalid_argument));
  if (isFolder(path)) fail("append to", path, errorOf(std::errc::is_a_directory));
  if (!isFolder(parentOf(path)))
    fail("append to", path, errorOf(std::errc::no_such_file_or_directory));
  std::vector<std::uint8_t>& file = files_[path];
  // A last line cut short (by a file from elsewhere) is closed first, as on the disk.
  const bool closed = !file.empty() && file.back() != '\n';
  // Taken before the closing newline goes in, so the report covers it: "ab" with "cd\n" appended
  // becomes "ab\ncd\n", and from byte 2 on the listener gets "\ncd\n".
  const std::size_t end = file.size();
  if (closed) file.push_back('\n');
  file.insert(file.end(), text.begin(), text.end());
  changed(path, Change::Appended, std::span(file).subspan(end));
  return closed;
}

bool FileStore::exists(const std::string& path) const {
  return !holdsNul(path) && (files_.contains(path) || isFolder(path));
}

std::optional<std::uintmax_t> FileStore::size(const std::string& path) const {
  const auto it = holdsNul(path) ? files_.end() : files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second.size();
}

std::error_code FileStore::rename(const std::string& from, const std::string& to) {
  if (holdsNul(from) || holdsNul(to)) return errorOf(std::errc::invalid_argument);
  const auto it = files_.find(from);
  if (it == files_.end()) return errorOf(std::errc::no_such_file_or_directory);
  // Without this, a kept file renamed to itself would be reported as replaced and then as removed,
  // and storage following the reports would lose it.
  if (from == to) return {};
  if (isFolder(to)) return errorOf(std::errc::is_a_directory);
  if (!isFolder(parentOf(to))) return errorOf(std::errc::no_such_file_or_directory);
  std::vector<std::uint8_t> bytes = std::move(it->second);
  files_.erase(it);
  std::vector<std::uint8_t>& moved = files_[to] = std::move(bytes);
  // The new name is reported before the old one goes, so storage following along never lacks both.
  // When only one of the paths is in the kept folder, only that half is reported.
  changed(to, Change::Replaced, moved);
  changed(from, Change::Removed, {});
  return {};
}

std::error_code FileStore::makeFolders(const std::string& path) {
  if (holdsNul(path)) return errorOf(std::errc::invalid_argument);
  const std::string_view whole = withoutSlash(path);
  // The search starts at 1 to pass over a leading '/': "/a/b" yields "/a", then "/a/b" once no
  // slash is left. Each level is recorded, and those made before a failure stay.
  for (std::size_t end = whole.find('/', 1);; end = whole.find('/', end + 1)) {
    const std::string_view folder = whole.substr(0, end);
    if (files_.contains(folder)) return errorOf(std::errc::not_a_directory);
    if (!folder.empty() && folder != "/") folders_.emplace(folder);
    if (end == std::string_view::npos) return {};
  }
}

std::string FileStore::makeTemporaryFolder() {
  std::string folder;
  do {
    // The count only goes up, so a removed folder's number is not handed out again; the loop
    // passes over names already taken.
    folder = "/tmp/quarterturn-" + std::to_string(++temporaries_) + "/";
  } while (exists(folder));
  if (const std::error_code error = makeFolders(folder))
    throw std::runtime_error("cannot make a temporary data folder " + folder + ": " +
                             error.message());
  return folder;
}

void FileStore::removeFolder(const std::string& path) {
  const std::string folder = std::string(withoutSlash(path));
  const std::string prefix = folder + "/";
  for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix);) {
    // Copied because erasing the entry destroys its key, which the listener still needs.
    const std::string gone = it->first;
    it = files_.erase(it);
    changed(gone, Change::Removed, {});
  }
  folders_.erase(folder);
  // From the prefix on: a sibling such as "folder-2" sorts between the folder and its own.
  for (auto it = folders_.lower_bound(prefix); it != folders_.end() && it->starts_with(prefix);)
    it = folders_.erase(it);
}

}  // namespace quarterturn::web
