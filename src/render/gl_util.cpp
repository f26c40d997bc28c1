// GL buffer plumbing shared by the passes.
#include "render/gl_util.h"

#include <cstdint>

namespace quarterturn::render {

GLuint makeBuffer(GLenum target, std::size_t bytes, const void* data, GLenum usage) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
  return buffer;
}

void floatAttribute(GLuint location, GLint components, GLenum type, std::size_t stride,
                    std::size_t offset, GLuint divisor) {
  glEnableVertexAttribArray(location);
  // GL takes buffer offsets disguised as pointers.
  const void* pointer = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
  glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                        static_cast<GLsizei>(stride), pointer);
  glVertexAttribDivisor(location, divisor);
}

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
