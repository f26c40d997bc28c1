// A GLSL ES 3.00 program built from one embedded source holding both stages.
#pragma once

#include <GLES3/gl3.h>

#include <initializer_list>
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

  // On failure the error names the program and carries the compiler's or linker's log. A
  // source started ahead is taken as it stands, waiting only for what is not done yet.
  bool build(const char* name, std::string_view source, std::string& error);

  // Hands the sources to the driver without asking how they fare, so that a driver with
  // threads of its own compiles them while the caller goes on; build() later takes them up.
  static void startAhead(std::initializer_list<std::string_view> sources);
  // Whether every program started ahead is compiled and linked (GL_KHR_parallel_shader_compile
  // answers without waiting; asking needs the extension turned on).
  static bool startedAreDone();
  // Forgets what was started and not taken up, freeing it (the context current).
  static void dropStarted();
  void destroy();
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace quarterturn::render
