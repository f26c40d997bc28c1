// Turns the frame view's pieces into per-cube records, and those into the vertices of one
// vertex stream that draws every cube of a run with a single ordinary draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "render/cube_mesh.h"
#include "view/frame_view.h"

namespace quarterturn::render {

struct CubeInstance {
  glm::mat4 model{1};                     // piece.world * translate(cube.at)
  glm::vec4 color{1};                     // alpha is the cube's times the piece's opacity
  glm::vec4 params{0};                    // x: mark, y: selected, z: hinted (0 or 1)
  std::array<std::uint8_t, 4> idColor{};  // the piece id as the id pass writes it
  std::uint8_t hiddenFaces = 0;  // bit f: face f (cubeCorners() order) lies against a cube of
                                 // the same piece drawn in the same run, so it never shows
  std::uint32_t seams = 0;       // bit 4f + e: face f's surface runs on past its edge e
                                 // (0..3: +u, -u, +v, -v) onto a neighbour's face
};

struct CubeBatch {
  std::size_t opaque = 0;       // instances [0, opaque)
  std::size_t translucent = 0;  // instances [opaque, opaque + translucent)
  bool overflowed = false;      // some visible cubes did not fit in `out`
};

// Opaque cubes first, then translucent ones, each in the frame's order; cubes that end up
// fully transparent are left out. Piece cube ranges past the end of frame.cubes are cut short.
// Faces between neighbouring cubes are marked hidden in pieces of up to kNeighbourSearchCubes.
inline constexpr std::size_t kNeighbourSearchCubes = 64;
CubeBatch collectCubes(const view::FrameView& frame, std::span<CubeInstance> out);

// The colour the id pass writes for a piece: (id & 0xff, id >> 8 & 0xff, id >> 16 & 0xff, 255).
std::array<std::uint8_t, 4> pieceIdColor(std::uint32_t id);

// One corner of one face of a placed cube. Positions are already in world space, so a whole
// run of cubes is one draw (GL ES 3.0 has no base instance, and drivers that shade vertices on
// the CPU pay per instance). The face's axes let the shader round its edges.
// The glow byte's bits above the outline edges' four.
inline constexpr std::uint8_t kGlowOn = 0x80;
inline constexpr std::uint8_t kGlowHinted = 0x40;
inline constexpr std::uint8_t kGlowSelected = 0x20;

struct PieceVertex {
  glm::vec3 position{0};                // world
  std::array<std::int16_t, 4> right{};  // the face's u, v and outward directions in world
  std::array<std::int16_t, 4> up{};     // space, unit length, as normalised 16-bit values
  std::array<std::int16_t, 4> normal{};
  std::array<std::uint8_t, 4> color{};  // normalised; alpha as in the instance
  std::array<std::uint8_t, 4> face{};   // u and v (0 or 255), mark, glow: 0 unless the piece
                                        // is selected or hinted, then kGlowOn | which of the
                                        // two | edges on its outline
  std::array<std::uint8_t, 4> idColor{};
};
static_assert(sizeof(PieceVertex) == 48);

// Writes four vertices for each face of `cube` that can show from `eye` (the camera's world
// position): not hidden against a neighbour and turned towards the eye. Returns the number of
// faces written, no more than fit in `out`: at most three, as no more of a box face one point.
std::size_t expandCube(const CubeInstance& cube, glm::vec3 eye, std::span<PieceVertex> out);

// How far the selected piece's halo reaches past its outline, in cube units.
inline constexpr float kHaloWidth = 0.26f;

// The selected or hinted piece's halo: for each face of such a `cube` that shows from `eye` and
// has outline edges, a quad in the face's plane reaching kHaloWidth past them. Its vertices
// carry the face position scaled by 1 / (0.5 + kHaloWidth) in `right`, and the face's glow
// byte in face[3].
// Returns the quads written, no more than fit in `out`. A cube's faces and halo quads together
// never pass six, so a stream sized for whole cubes holds both.
std::size_t expandHalo(const CubeInstance& cube, glm::vec3 eye, std::span<PieceVertex> out);

}  // namespace quarterturn::render
