// libFuzzer target for the game.dat reader: refusals must be SaveFormatError, successes must
// survive a round trip through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "flow/save_codec.h"

using quarterturn::flow::decodeGameData;
using quarterturn::flow::encodeGameData;
using quarterturn::flow::SaveFormatError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t level = 0;
  try {
    level = decodeGameData(std::span<const std::uint8_t>(data, size));
  } catch (const SaveFormatError& e) {
    // An offset outside the input would point the bug report at bytes that do not exist.
    if (e.offset() > size) std::abort();
    return 0;
  }
  if (decodeGameData(encodeGameData(level)) != level) std::abort();
  return 0;
}
