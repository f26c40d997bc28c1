// The least a WebGL2 page can do to show a frame: one context, one program, one triangle,
// drawn in the first animation frame. scripts/first-frame.sh builds it with the page's own
// Emscripten and times the game's page against it.
#include <GLES3/gl3.h>
#include <emscripten/html5.h>

namespace {

const char* kVertex = R"(#version 300 es
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
})";
const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(0.106, 0.122, 0.227, 1.0); })";

GLuint program = 0;

GLuint shader(GLenum type, const char* text) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return s;
}

EM_BOOL draw(double, void*) {
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return EM_FALSE;  // one frame
}

}  // namespace

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) return 1;
  emscripten_webgl_make_context_current(context);
  program = glCreateProgram();
  glAttachShader(program, shader(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragment));
  glLinkProgram(program);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  emscripten_request_animation_frame(draw, nullptr);
  return 0;
}
