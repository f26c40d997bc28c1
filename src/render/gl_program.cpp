// Shader compilation with readable errors: a broken shader must fail init(), not draw black.
#include "render/gl_program.h"

#include <algorithm>
#include <iterator>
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

// A program handed to the driver, its logs not yet read.
struct Started {
  std::string_view source;  // the embedded source's own text, found again by its address
  GLuint vertex = 0, fragment = 0, program = 0;
};

// A handful at most (the renderer's programs but the first); a fixed table keeps the web
// page's code small.
struct StartedTable {
  Started items[8];
  std::size_t count = 0;
  Started* begin() { return items; }
  Started* end() { return items + count; }
};

StartedTable& startedAhead() {
  static StartedTable started;
  return started;
}

constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR

// Compiles and links without a single question to the driver.
bool start(std::string_view source, Started& out, std::string& error) {
  ShaderStages stages;
  if (!splitStages(source, stages, error)) return false;
  out.source = source;
  const auto shader = [](GLenum type, const std::string& text) {
    const GLuint s = glCreateShader(type);
    const char* data = text.c_str();
    glShaderSource(s, 1, &data, nullptr);
    glCompileShader(s);
    return s;
  };
  out.vertex = shader(GL_VERTEX_SHADER, stages.vertex);
  out.fragment = shader(GL_FRAGMENT_SHADER, stages.fragment);
  out.program = glCreateProgram();
  glAttachShader(out.program, out.vertex);
  glAttachShader(out.program, out.fragment);
  glLinkProgram(out.program);
  return true;
}

void release(const Started& s) {
  glDeleteShader(s.vertex);
  glDeleteShader(s.fragment);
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
  Started s;
  auto& started = startedAhead();
  const auto ahead = std::find_if(started.begin(), started.end(), [&](const Started& a) {
    return a.source.data() == source.data();
  });
  if (ahead != started.end()) {
    s = *ahead;
    *ahead = Started{};  // taken: found no more, freed by nobody else
  } else if (!start(source, s, error)) {
    error = std::string(name) + ": " + error;
    return false;
  }
  // The questions come after all the work is handed over: each waits for the driver.
  for (const auto& [shader, type] :
       {std::pair{s.vertex, GL_VERTEX_SHADER}, std::pair{s.fragment, GL_FRAGMENT_SHADER}}) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) continue;
    error = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader does not compile:\n" + infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    release(s);
    glDeleteProgram(s.program);
    return false;
  }
  release(s);
  id_ = s.program;
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  error = std::string(name) + " program does not link:\n" +
          infoLog(id_, glGetProgramiv, glGetProgramInfoLog);
  destroy();
  return false;
}

void GlProgram::startAhead(std::initializer_list<std::string_view> sources) {
  for (std::string_view source : sources) {
    Started s;
    std::string ignored;  // a source that does not split fails again, with its name, in build()
    StartedTable& started = startedAhead();
    if (started.count < std::size(started.items) && start(source, s, ignored))
      started.items[started.count++] = s;
  }
}

bool GlProgram::startedAreDone() {
  for (const Started& s : startedAhead()) {
    if (s.program == 0) continue;  // taken up
    GLint done = GL_FALSE;
    glGetProgramiv(s.program, kCompletionStatus, &done);
    if (done != GL_TRUE) return false;
  }
  return true;
}

void GlProgram::dropStarted() {
  for (const Started& s : startedAhead()) {
    release(s);
    glDeleteProgram(s.program);  // 0, of one taken up, is ignored
  }
  startedAhead().count = 0;
}

void GlProgram::destroy() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
}

}  // namespace quarterturn::render
