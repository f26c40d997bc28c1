// GL buffer plumbing shared by the passes.
#include "render/gl_util.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace quarterturn::render {

// Leaves the new buffer bound to `target`. For GL_ELEMENT_ARRAY_BUFFER that binding belongs to the
// vertex array bound at the time, so bind the right one first.
GLuint makeBuffer(GLenum target, std::size_t bytes, const void* data, GLenum usage) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
  return buffer;
}

// The settings are recorded in the vertex array bound now, together with the buffer bound to
// GL_ARRAY_BUFFER.
void floatAttribute(GLuint location, GLint components, GLenum type, std::size_t stride,
                    std::size_t offset) {
  glEnableVertexAttribArray(location);
  // GL takes buffer offsets disguised as pointers.
  const void* pointer = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
  glVertexAttribPointer(location, components, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE,
                        static_cast<GLsizei>(stride), pointer);
}

GLuint makeQuadIndexBuffer(std::size_t quads) {
  // The highest index is quads * 4 - 1: 16384 quads end at 65535, the largest 16-bit value.
  assert(quads * 4 <= 65536);
  std::vector<std::uint16_t> indices;
  indices.reserve(quads * 6);
  for (std::size_t q = 0; q < quads; ++q) {
    const auto v = static_cast<std::uint16_t>(q * 4);
    // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
      indices.push_back(static_cast<std::uint16_t>(v + corner));
    }
  }
  return makeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(),
                    GL_STATIC_DRAW);
}

void drawQuads(std::size_t first, std::size_t count) {
  if (count == 0) return;
  // Six two-byte indices a quad: first = 3 starts 36 bytes into the index buffer.
  const void* offset =
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first * 6 * sizeof(std::uint16_t)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, offset);
}

// The buffer's storage must already hold `bytes`, since glBufferSubData cannot grow it.
void streamInto(GLuint buffer, std::size_t bytes, const void* data) {
  if (bytes == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void deleteBuffer(GLuint& buffer) {
  if (buffer != 0) glDeleteBuffers(1, &buffer);
  buffer = 0;
}

void deleteVertexArray(GLuint& vao) {
  if (vao != 0) glDeleteVertexArrays(1, &vao);
  vao = 0;
}

}  // namespace quarterturn::render
