// Small helpers for the vertex and instance buffers every pass sets up the same way.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

namespace quarterturn::render {

// A buffer of `bytes`, filled from `data` when given; stream buffers pass nullptr.
GLuint makeBuffer(GLenum target, std::size_t bytes, const void* data, GLenum usage);

// Float attribute `location` read from the bound GL_ARRAY_BUFFER; `divisor` 1 steps per
// instance. Normalised unsigned bytes when `type` is GL_UNSIGNED_BYTE.
void floatAttribute(GLuint location, GLint components, GLenum type, std::size_t stride,
                    std::size_t offset, GLuint divisor);

// Replaces the first `bytes` of a stream buffer; nothing happens for zero bytes.
void streamInto(GLuint buffer, std::size_t bytes, const void* data);

// Deletes and zeroes; safe on zero names.
void deleteBuffer(GLuint& buffer);
void deleteVertexArray(GLuint& vao);

}  // namespace quarterturn::render
