// Shader compilation with readable errors: a broken shader must fail init(), not draw black.
#include "render/gl_program.h"

#include <algorithm>
#include <vector>

namespace quarterturn::render {
namespace {

constexpr std::string_view kVertexMarker = "//@vertex";
constexpr std::string_view kFragmentMarker = "//@fragment";

std::size_t lineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(
                 text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string stage(std::string_view source, std::string_view prelude, std::size_t begin,
                  std::size_t end) {
  std::string text = "#version 300 es\n#line 1\n";
  text += prelude;
  text += "\n#line " + std::to_string(lineOf(source, begin)) + "\n";
  text += source.substr(begin, end - begin);
  return text;
}

template <typename GetLength, typename GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

GLuint compile(GLenum type, const std::string& text, const char* name, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const char* data = text.c_str();
  glShaderSource(shader, 1, &data, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
          " shader does not compile:\n" + infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

bool splitStages(std::string_view source, ShaderStages& out, std::string& error) {
  const std::size_t vertex = source.find(kVertexMarker);
  const std::size_t fragment = source.find(kFragmentMarker);
  if (vertex == std::string_view::npos || fragment == std::string_view::npos || fragment < vertex) {
    error = "shader source needs a //@vertex section followed by a //@fragment section";
    return false;
  }
  const std::string_view prelude = source.substr(0, vertex);
  out.vertex = stage(source, prelude, vertex + kVertexMarker.size(), fragment);
  out.fragment = stage(source, prelude, fragment + kFragmentMarker.size(), source.size());
  return true;
}

bool GlProgram::build(const char* name, std::string_view source, std::string& error) {
  destroy();
  ShaderStages stages;
  if (!splitStages(source, stages, error)) {
    error = std::string(name) + ": " + error;
    return false;
  }
  const GLuint vs = compile(GL_VERTEX_SHADER, stages.vertex, name, error);
  if (vs == 0) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, stages.fragment, name, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  error = std::string(name) + " program does not link:\n" +
          infoLog(id_, glGetProgramiv, glGetProgramInfoLog);
  destroy();
  return false;
}

void GlProgram::destroy() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
}

}  // namespace quarterturn::render
