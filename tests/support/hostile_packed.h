// Packed scenes made to cost their reader as much as a file under the size limit can: each
// fills about 4 MiB with the one thing it repeats. The reader's budget test holds their memory
// to the documented figure, and the benchmark times them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene_file/packed_bytes.h"
#include "engine/scene_file/scene_limits.h"

namespace quarterturn::testing {

struct HostilePacked {
  const char* name;
  std::string bytes;
};

namespace hostile {

using engine::packed::ByteWriter;
namespace limits = engine::limits;

inline constexpr std::size_t kRoom = limits::kFileBytes - 64;  // what the repeated part may fill

inline std::string withHeader(std::uint64_t controllers, std::string_view controllerBytes,
                              std::uint64_t objects, std::string_view objectBytes) {
  ByteWriter w;
  w.bytes(engine::packed::kSceneMagic);
  w.uint(controllers);
  w.bytes(controllerBytes);
  w.uint(objects);
  w.bytes(objectBytes);
  return w.data();
}

// A chain of objects as deep as the reader takes, with long names, and then one object of
// `cube` components whose four pivots all name the deepest object: every reference is a path
// of nearly 4 KB. Past the paths' budget the file is refused, after everything has been read.
// The deepest path just fits a string when the chain is as deep as the reader takes.
inline constexpr std::size_t kChainName = (limits::kStringBytes + 1) / limits::kObjectDepth - 1;
inline std::string deepChainManyReferences(std::size_t components,
                                           std::size_t depth = limits::kObjectDepth,
                                           std::size_t nameBytes = kChainName) {
  ByteWriter w;
  for (std::size_t i = 0; i < depth; ++i) {
    w.uint(i ? 8 : 0);
    w.text(std::string(nameBytes, static_cast<char>('a' + i % 26)));
    if (i) w.uint(1);
    w.uint(0);
  }
  w.uint(0);
  w.text("R");
  w.uint(components);
  for (std::size_t c = 0; c < components; ++c) {
    w.text("cube");
    w.byte(1);
    w.uint(4);
    for (const char* field : {"Left", "Right", "Up", "Down"}) {
      w.text(field);
      w.uint(depth);  // the deepest object, index depth - 1, plus one
    }
  }
  return withHeader(0, "", depth + 1, w.data());
}

// As many of the smallest components as the file holds, on objects of the most each may have.
inline std::string manyComponents() {
  ByteWriter w;
  std::size_t objects = 0;
  while (w.data().size() + 12 * limits::kArrayElements < kRoom && objects < limits::kObjects) {
    w.uint(0);
    w.text("o");
    w.uint(limits::kArrayElements);
    for (std::size_t c = 0; c < limits::kArrayElements; ++c) {
      w.text("control2");
      w.byte(1);
      w.uint(0);
    }
    ++objects;
  }
  return withHeader(0, "", objects, w.data());
}

// Buttons with the most bindings each, every one calling an operation on the first object.
inline std::string manyBindings() {
  ByteWriter w;
  w.uint(0);
  w.text("M");
  w.uint(1);
  w.text("levelManager");
  w.byte(1);
  w.uint(0);
  std::size_t objects = 1;
  constexpr std::size_t kBinding = 28;
  while (w.data().size() + kBinding * limits::kArrayElements < kRoom) {
    w.uint(2048);  // a screen element
    w.text("b");
    w.uint(1);  // a button
    for (double v : {0.5, 0.5, 0.0, 0.0, 10.0, 10.0}) w.number(v);
    w.bytes("\xff\xff\xff\xff");
    w.uint(limits::kArrayElements);
    for (std::size_t b = 0; b < limits::kArrayElements; ++b) {
      w.uint(0);
      w.text("levelManager");
      w.text("LevelUpdate");
      w.byte(1);
      w.sint(1);
    }
    w.uint(0);
    ++objects;
  }
  return withHeader(0, "", objects, w.data());
}

// Component references to one object whose Animator comes after thousands of other
// components, from the most level managers one object holds.
inline std::string manyComponentReferences() {
  ByteWriter w;
  w.uint(0);
  w.text("T");
  w.uint(limits::kArrayElements);
  for (std::size_t c = 0; c + 1 < limits::kArrayElements; ++c) {
    w.text("control2");
    w.byte(1);
    w.uint(0);
  }
  w.text("Animator");
  w.byte(1);
  w.uint(0);
  std::size_t objects = 1;
  const char* fields[] = {"Cube1", "Cube2", "_2CubeAnime"};
  {
    w.uint(0);
    w.text("m");
    w.uint(limits::kArrayElements);
    for (std::size_t c = 0; c < limits::kArrayElements; ++c) {
      w.text("levelManager");
      w.byte(1);
      w.uint(std::size(fields));
      for (const char* f : fields) {
        w.text(f);
        w.uint(1);
        w.text("Animator");
      }
    }
    ++objects;
  }
  return withHeader(0, "", objects, w.data());
}

// One controller with the most events a clip holds in each of many states, used by as many
// objects as the scene may have.
inline std::string sharedControllerManyEvents() {
  ByteWriter c;
  c.text("C");
  c.uint(0);                          // no triggers
  constexpr std::size_t kStates = 8;  // with the objects, just within the values
  c.uint(kStates);
  for (std::size_t s = 0; s < kStates; ++s) {
    c.text(std::string(1, static_cast<char>('A' + s)));  // GCC 12 -O3 warns, wrongly, of "S" + n
    c.byte(1);
    c.number(1);  // length
    c.byte(0);
    c.uint(0);  // no tracks
    c.uint(limits::kArrayElements);
    for (std::size_t e = 0; e < limits::kArrayElements; ++e) {
      c.number(0.5);
      c.text("eventFunc");
      c.text("enableControll");
      c.byte(0);
    }
  }
  c.uint(0);  // no transitions
  ByteWriter w;
  const std::size_t objects = limits::kObjects;
  for (std::size_t i = 0; i < objects; ++i) {
    w.uint(4096);
    w.text("a");
    w.uint(0);  // the controller
    w.uint(2);
    w.text("Animator");
    w.byte(1);
    w.uint(0);
    w.text("eventFunc");
    w.byte(1);
    w.uint(0);
  }
  return withHeader(1, c.data(), objects, w.data());
}

}  // namespace hostile

inline std::vector<HostilePacked> hostilePackedScenes() {
  // Paths of 4,095 bytes: the most the budget of path text takes, and then past it.
  namespace limits = engine::limits;
  const std::size_t fits = limits::kFileBytes / 4 / (limits::kStringBytes - 1);
  return {
      {"DeepChainManyReferences", hostile::deepChainManyReferences(fits)},
      {"DeepChainTooManyReferences", hostile::deepChainManyReferences(limits::kArrayElements)},
      // 3.6 MB: each reference was once a copy of a path of 3.5 MB.
      {"DeepChainBeyondTheDepth",
       hostile::deepChainManyReferences(1'000, limits::kObjects - 1, 860)},
      {"ManyComponents", hostile::manyComponents()},
      {"ManyBindings", hostile::manyBindings()},
      {"ManyComponentReferences", hostile::manyComponentReferences()},
      {"SharedControllerManyEvents", hostile::sharedControllerManyEvents()},
  };
}

}  // namespace quarterturn::testing
