// What the packed reader may cost: files made to be as dear to read as 4 MiB allows (the ones
// in support/hostile_packed.h), read whole or refused, hold the heap to the figure
// docs/scene-format.md gives. Its own binary: the heap is counted by a replaced operator new.
#include <gtest/gtest.h>

#include "content/game_scenes.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_file_error.h"
#include "support/hostile_packed.h"
#include "support/peak_allocator.h"

namespace quarterturn::testing {
namespace {

// docs/scene-format.md: "at most 48 MB of memory", whether the file is read or refused.
constexpr std::size_t kMostHeapBytes = 48'000'000;

const content::GameContent& game() {
  static const content::GameContent content;
  return content;
}

class HostilePackedScene : public ::testing::TestWithParam<HostilePacked> {};

TEST_P(HostilePackedScene, CostsTheReaderAtMostTheDocumentedHeap) {
  const HostilePacked& file = GetParam();
  ASSERT_LE(file.bytes.size(), engine::limits::kFileBytes);
  const content::GameContent& content = game();
  const std::size_t before = liveHeapBytes();
  resetHeapPeak();
  std::string outcome = "read";
  try {
    engine::unpackScene(file.bytes, content.types, "hostile.pack");
  } catch (const engine::SceneFileError& e) {
    outcome = e.what();
  }
  const std::size_t used = heapPeakBytes() - before;
  RecordProperty("heap_bytes", std::to_string(used));
  std::cout << file.name << ": " << file.bytes.size() << " bytes, heap " << used << " bytes, "
            << outcome.substr(0, 160) << "\n";
  EXPECT_LE(used, kMostHeapBytes) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Worst, HostilePackedScene, ::testing::ValuesIn(hostilePackedScenes()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quarterturn::testing
