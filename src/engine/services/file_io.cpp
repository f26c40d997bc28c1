// POSIX calls rather than streams: streams lose errno, and the reason is what a player's bug
// report needs.
#include "engine/services/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace quarterturn::engine {
namespace {

std::error_code lastError() {
  return {errno, std::generic_category()};
}

[[noreturn]] void fail(std::string_view verb, const std::string& path, std::string_view step,
                       std::error_code error) {
  std::string what = "cannot " + std::string(verb) + " '" + path + "': ";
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

// A crashed run can leave a temporary behind, and a later process may have its pid: the
// counter moves past any name that is taken.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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

FileRead readFile(const std::string& path) {
  FileRead out;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    out.error = lastError();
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
    out.bytes.insert(out.bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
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

void appendToFile(const std::string& path, std::string_view text) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail("append to", path, "", lastError());
  const off_t before = ::lseek(fd, 0, SEEK_END);
  const int e = writeAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // A write cut short is taken back, so the next line never continues a broken one; should
  // that fail too, readers skip the line they cannot parse.
  [[maybe_unused]] const int undone = (e && before >= 0) ? ::ftruncate(fd, before) : 0;
  const int closed = ::close(fd);
  if (e) fail("append to", path, "", {e, std::generic_category()});
  if (closed != 0) fail("append to", path, "", lastError());
}

}  // namespace quarterturn::engine
