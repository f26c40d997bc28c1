// A GLSL ES 3.00 program built from one embedded source holding both stages.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace quarterturn::render {

struct ShaderStages {
  std::string vertex, fragment;
};

// Splits "prelude //@vertex ... //@fragment ..." into two complete stage sources, each with
// the version line and the prelude, and #line directives so logs point into the .glsl file.
bool splitStages(std::string_view source, ShaderStages& out, std::string& error);

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram() = default;  // GL objects need the context: destroy() frees them

  // On failure the error names the program and carries the compiler's or linker's log.
  bool build(const char* name, std::string_view source, std::string& error);
  void destroy();
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace quarterturn::render
