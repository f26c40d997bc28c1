// The engine's files on the real file system. POSIX calls rather than streams: streams lose
// errno, and the reason is what a player's bug report needs.
#include "engine/services/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
  return {errno, std::generic_category()};
}

bool holdsNul(const std::string& path) {
  return path.find('\0') != std::string::npos;
}

// The reason a path that is there is not read: a folder says so as the system would, and
// anything else (a FIFO, a socket, a device) is "not a regular file".
class NotRegularCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "quarterturn files"; }
  std::string message(int) const override { return "not a regular file"; }
};

std::error_code notRegular(const struct stat& status) {
  static const NotRegularCategory category;
  if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  return {1, category};
}

[[noreturn]] void fail(std::string_view verb, const std::string& path, std::string_view step,
                       std::error_code error) {
  std::string what = "cannot " + std::string(verb) + " '" + printablePath(path) + "': ";
  if (!step.empty()) what += std::string(step) + " failed: ";
  throw std::runtime_error(what + error.message());
}

// Returns 0 or an errno value; retries what signals interrupt.
int writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A crashed run can leave a temporary behind, and a later process may have its pid: the
// counter moves past any name that is taken.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
         std::to_string(counter++);
}

struct TemporaryParts {
  std::string_view base;
  long long writer;
};

std::optional<long long> digits(std::string_view text) {
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || text.front() == '-' || error != std::errc() ||
      end != text.data() + text.size())
    return std::nullopt;
  return n;
}

std::optional<TemporaryParts> temporaryParts(std::string_view fileName) {
  const std::size_t mark = fileName.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view rest = fileName.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<long long> pid = digits(rest.substr(0, dash));
  if (!pid || *pid <= 0 || *pid > INT_MAX || !digits(rest.substr(dash + 1))) return std::nullopt;
  return TemporaryParts{fileName.substr(0, mark), *pid};
}

// Our own pid counts as gone: replaceFile finishes or removes its temporary before it
// returns, so one of ours that is there between calls came from an earlier process.
bool stillRunning(long long pid) {
  if (pid == ::getpid()) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  // A killed process that nobody has reaped yet still answers; where /proc is, it shows as
  // a zombie ('Z' after the name in parentheses).
  char stat[512];
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const ssize_t n = ::read(fd, stat, sizeof stat);
  ::close(fd);
  const std::string_view text(stat, n > 0 ? static_cast<std::size_t>(n) : 0);
  const std::size_t close = text.rfind(')');
  return close == std::string_view::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

// Makes the rename itself survive a power cut. The new content is already in place when
// this runs, so a failure here is not reported as a failed save.
void syncDirectoryOf(const std::string& path) {
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (dir.empty()) dir = std::filesystem::path(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileRead readFile(const std::string& path, std::size_t maxBytes) {
  FileRead out;
  if (holdsNul(path)) {
    out.error = std::make_error_code(std::errc::invalid_argument);
    return out;
  }
  // Only a regular file is read: a FIFO would block the game for ever, a device never end.
  // Asked before it is opened, and again of what was opened (without waiting for a writer),
  // in case something else took the name in between.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    out.error = lastError();
    return out;
  }
  if (!S_ISREG(status.st_mode)) {
    out.error = notRegular(status);
    return out;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    out.error = lastError();
    return out;
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    out.error = S_ISREG(status.st_mode) ? lastError() : notRegular(status);
    ::close(fd);
    return out;
  }
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.error = lastError();
      out.bytes.clear();
      break;
    }
    if (n == 0) break;
    // Counted while reading, not asked beforehand: a file can grow while we read it.
    if (static_cast<std::size_t>(n) > maxBytes - out.bytes.size()) {
      out.error = std::make_error_code(std::errc::file_too_large);
      out.bytes.clear();
      break;
    }
    out.bytes.insert(out.bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (holdsNul(path)) fail("save", path, "", std::make_error_code(std::errc::invalid_argument));
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temp = temporaryName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && !(errno == EEXIST && attempt < 100) && errno != EINTR)
      fail("save", path, "creating a temporary file beside it", lastError());
  }
  const auto abandon = [&](std::string_view step, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    fail("save", path, step, {error, std::generic_category()});
  };
  if (int e = writeAll(fd, bytes.data(), bytes.size())) abandon("writing", e);
  if (::fsync(fd) != 0) abandon("flushing", errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) abandon("closing", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) abandon("renaming the temporary over it", errno);
  syncDirectoryOf(path);
}

bool appendToFile(const std::string& path, std::string_view text) {
  if (holdsNul(path))
    fail("append to", path, "", std::make_error_code(std::errc::invalid_argument));
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail("append to", path, "", lastError());
  const off_t before = ::lseek(fd, 0, SEEK_END);
  std::string out;
  char last = '\n';
  if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n') out += '\n';
  out += text;
  const int e = writeAll(fd, reinterpret_cast<const std::uint8_t*>(out.data()), out.size());
  // A write cut short is taken back, so the next line never continues a broken one; should
  // that fail too, the next append closes the line and readers skip it.
  [[maybe_unused]] const int undone = (e && before >= 0) ? ::ftruncate(fd, before) : 0;
  // The line is in the file for this run either way; a failed flush only weakens what a
  // power cut leaves, so it does not count as a lost event.
  if (!e) ::fdatasync(fd);
  const int closed = ::close(fd);
  if (e) fail("append to", path, "", {e, std::generic_category()});
  if (closed != 0) fail("append to", path, "", lastError());
  return out.size() > text.size();
}

bool pathExists(const std::string& path) {
  if (holdsNul(path)) return false;
  std::error_code ignored;
  return fs::exists(path, ignored);
}

bool nameTaken(const std::string& path) {
  if (holdsNul(path)) return true;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  return error ? error != std::errc::no_such_file_or_directory : fs::exists(status);
}

std::optional<std::uintmax_t> regularFileSize(const std::string& path) {
  struct stat status {};
  if (holdsNul(path) || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  return static_cast<std::uintmax_t>(status.st_size);
}

std::error_code renameFile(const std::string& from, const std::string& to) {
  if (holdsNul(from) || holdsNul(to)) return std::make_error_code(std::errc::invalid_argument);
  if (::rename(from.c_str(), to.c_str()) != 0) return lastError();
  return {};
}

std::error_code makeFolders(const std::string& path) {
  if (holdsNul(path)) return std::make_error_code(std::errc::invalid_argument);
  std::error_code error;
  fs::create_directories(path, error);
  if (!error && !fs::is_directory(path, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  return error;
}

std::string makeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "quarterturn-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary data folder in " + pattern);
  return pattern + "/";
}

void removeFolder(const std::string& path) {
  std::error_code ignored;
  if (!holdsNul(path)) fs::remove_all(path, ignored);
}

bool isTemporaryName(std::string_view fileName) {
  return temporaryParts(fileName).has_value();
}

int removeStaleTemporaries(const std::filesystem::path& folder, std::string_view baseName) {
  std::error_code error;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::optional<TemporaryParts> parts = temporaryParts(name);
    if (!parts || (!baseName.empty() && parts->base != baseName)) continue;
    std::error_code ignored;
    if (!fs::is_regular_file(it->symlink_status(ignored))) continue;
    if (stillRunning(parts->writer)) continue;  // another copy of the game, mid-save
    stale.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& path : stale) {
    std::error_code ignored;
    if (fs::remove(path, ignored)) ++removed;
  }
  return removed;
}

}  // namespace quarterturn::engine
