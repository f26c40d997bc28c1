// Reads and writes game.dat, the save file holding the level the player continues from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarterturn::flow {

// Assembly name recorded in every save; older builds wrote the same, so changing it is harmless
// for reading (the decoder ignores it) but alters the bytes we write.
inline constexpr std::string_view kSaveModuleName = "QuarterTurn";

// Exact bytes of a save holding `level`.
std::vector<std::uint8_t> encodeGameData(std::int32_t level);

// Thrown by decodeGameData. what() is "offset N: <problem>", offset() is N: the byte where the
// offending field starts (or where more bytes were needed).
class SaveFormatError : public std::runtime_error {
 public:
  SaveFormatError(std::size_t offset, const std::string& what);
  std::size_t offset() const noexcept { return offset_; }

 private:
  std::size_t offset_;
};

// Reads one message from its header record up to and including the MessageEnd record and
// returns the gameData's Level. Bytes after MessageEnd are ignored.
std::int32_t decodeGameData(std::span<const std::uint8_t> bytes);

}  // namespace quarterturn::flow
