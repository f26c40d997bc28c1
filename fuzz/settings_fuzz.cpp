// libFuzzer target for the settings file reader: it never throws; a text it refuses gives no
// values and a reason, and what it accepts is keys of the documented form with trimmed values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/settings.h"

using quarterturn::engine::parseSettings;
using quarterturn::engine::SettingsText;

namespace {

// A hand-written file of a few lines. The reader itself has no size limit yet; this keeps
// the fuzzer on texts someone could plausibly have saved there.
constexpr std::size_t kMostBytes = 64 * 1024;

bool keyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

bool spaceAt(std::string_view s, std::size_t i) {
  return s[i] == ' ' || s[i] == '\t';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMostBytes) return -1;
  const SettingsText parsed =
      parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.error) {
    if (!parsed.values.empty() || !parsed.error->starts_with("line ")) std::abort();
    return 0;
  }
  for (const auto& [key, value] : parsed.values) {
    if (key.empty()) std::abort();
    for (const char c : key)
      if (!keyCharacter(c)) std::abort();
    if (!value.empty() && (spaceAt(value, 0) || spaceAt(value, value.size() - 1))) std::abort();
    if (value.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
