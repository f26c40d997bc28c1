// libFuzzer target for the preferences file reader: refusals are PrefsFormatError, and what it
// accepts survives a round trip through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/prefs_format.h"

using quarterturn::engine::decodePrefs;
using quarterturn::engine::encodePrefs;
using quarterturn::engine::PrefsFormatError;
using quarterturn::engine::PrefsValues;

namespace {

// The game writes a few dozen short lines. The reader itself has no size limit yet; this
// keeps the fuzzer on texts a damaged file could plausibly hold.
constexpr std::size_t kMostBytes = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMostBytes) return -1;
  PrefsValues values;
  try {
    values = decodePrefs(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const PrefsFormatError&) {
    return 0;
  }
  if (decodePrefs(encodePrefs(values)) != values) std::abort();
  return 0;
}
