// Resolving and creating the data directory.
#include "engine/services/data_directory.h"

#include <algorithm>

#include "engine/services/file_io.h"

namespace quarterturn::engine {
namespace {

// An unset variable and one set to an empty string both give nullopt, so the caller moves on to
// its next choice.
std::optional<std::string> nonEmpty(const EnvironmentLookup& environment, const char* name) {
  if (!environment) return std::nullopt;
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// "/data" becomes "/data/", while "/data/" stays as it is. An empty path would turn into "/", the
// root, so callers pass only non-empty ones.
std::string withSeparator(std::string path) {
  if (!path.ends_with('/')) path += '/';
  return path;
}

}  // namespace

DataDirectory prepareDataDirectory(const Settings& settings, const EnvironmentLookup& environment) {
  DataDirectory dir;
  std::optional<std::string> configured = settings.get("data_dir");
  // The settings file refuses these already; the environment can still bring a line break.
  if (configured && std::any_of(configured->begin(), configured->end(), [](char c) {
        // Without the cast, where char is signed, UTF-8 bytes from 0x80 up would be negative,
        // compare below 0x20 and get a path with accented letters refused.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      })) {
    configured.reset();
    dir.problem =
        "FILES: the data_dir setting holds a control character; it is ignored and the default "
        "data directory is used";
  }
  // An empty setting counts as unset. Unlike XDG_DATA_HOME, a relative data_dir is accepted and so
  // depends on the working directory.
  if (configured && !configured->empty()) {
    dir.path = withSeparator(*configured);
  } else if (std::optional<std::string> xdg = nonEmpty(environment, "XDG_DATA_HOME");
             xdg && xdg->starts_with('/')) {
    // The base-directory convention says a relative XDG_DATA_HOME is to be ignored.
    dir.path = withSeparator(*xdg) + "quarterturn/";
  } else if (std::optional<std::string> home = nonEmpty(environment, "HOME")) {
    dir.path = withSeparator(*home) + ".local/share/quarterturn/";
  } else {
    dir.path = "quarterturn/";
    dir.problem =
        "FILES: neither XDG_DATA_HOME nor HOME is set; the data directory is 'quarterturn/' in "
        "the working directory";
  }

  // The path stays set even when this fails, so later errors can still name it.
  if (const std::error_code error = makeFolders(dir.path))
    dir.problem = "FILES: cannot create the data directory '" + dir.path + "': " + error.message();
  return dir;
}

}  // namespace quarterturn::engine
