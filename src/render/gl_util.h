// Small helpers for the vertex and instance buffers every pass sets up the same way.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

namespace quarterturn::render {

// A buffer of `bytes`, filled from `data` when given; stream buffers pass nullptr.
GLuint makeBuffer(GLenum target, std::size_t bytes, const void* data, GLenum usage);

// Float attribute `location` read per vertex from the bound GL_ARRAY_BUFFER. Integer types
// are normalised: unsigned bytes to 0..1, shorts to -1..1.
void floatAttribute(GLuint location, GLint components, GLenum type, std::size_t stride,
                    std::size_t offset);

// A static index buffer of `quads` quads, each two triangles over four vertices in the order
// (0,0), (1,0), (1,1), (0,1): batched passes expand their items into such quads and draw runs
// of them with one call. At most 16384 quads, for 16-bit indices.
GLuint makeQuadIndexBuffer(std::size_t quads);

// Draws quads [first, first + count) of the bound vertex array and quad index buffer.
void drawQuads(std::size_t first, std::size_t count);

// Replaces the first `bytes` of a stream buffer; nothing happens for zero bytes.
void streamInto(GLuint buffer, std::size_t bytes, const void* data);

// Deletes and zeroes; safe on zero names.
void deleteBuffer(GLuint& buffer);
void deleteVertexArray(GLuint& vao);

}  // namespace quarterturn::render
