// Surfaceless EGL: no X server, no pbuffer; everything is drawn into framebuffer objects.
#include "render/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quarterturn::render {

// Defined here so that the header needs no EGL types.
struct OffscreenContext::Egl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// eglGetError() reports on the thread's latest EGL call and resets the code, so call this straight
// after the failure, before any other EGL call.
std::string eglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// Finds `name` only as a whole word of a space-separated list: "EGL_KHR_image" does not match
// inside "EGL_KHR_image_base". A null list, which EGL returns when it cannot answer the query,
// holds nothing.
bool hasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const std::size_t length = std::strlen(name);
  // The search resumes one character on, so a partial match does not hide a whole one later in the
  // list.
  for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name)) {
    // Testing for the start of the list first keeps p[-1] from reading before it.
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[length] == '\0' || p[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

EGLDisplay openSurfaceless(std::string& error) {
  // Client extensions are asked for without a display, because the platform must be known before a
  // display can be opened on it.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(client, "EGL_MESA_platform_surfaceless")) {
    error =
        "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): install Mesa's "
        "EGL (libegl-mesa0, libgl1-mesa-dri)";
    return EGL_NO_DISPLAY;
  }
  // An extension function, so its address is looked up at run time.
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    error = "EGL lacks eglGetPlatformDisplayEXT";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  // No display and a failed initialisation end in the same message; the error code tells them
  // apart.
  if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
    error = eglError("eglInitialize on the surfaceless platform");
    return EGL_NO_DISPLAY;
  }
  return display;
}

EGLContext makeContext(EGLDisplay display, std::string& error) {
  // eglCreateContext makes a context for the API bound on this thread, so this must come before
  // it.
  if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
    error = eglError("eglBindAPI(EGL_OPENGL_ES_API)");
    return EGL_NO_CONTEXT;
  }
  // Left out, EGL_SURFACE_TYPE defaults to window support, which would rule out configurations
  // that cannot draw to a window. None is needed here.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                     EGL_DONT_CARE, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
  if (eglChooseConfig(display, configAttributes, &config, 1, &configs) != EGL_TRUE ||
      configs == 0) {
    error = "EGL offers no OpenGL ES 3 configuration";
    return EGL_NO_CONTEXT;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = eglError("eglCreateContext for OpenGL ES 3.0");
    return EGL_NO_CONTEXT;
  }
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
    error = eglError("eglMakeCurrent with no surface");
    // Nothing owns the context yet, so it is destroyed here before the failure is returned.
    eglDestroyContext(display, context);
    return EGL_NO_CONTEXT;
  }
  return context;
}

// Zero samples give ordinary single-sampled storage, so one helper serves both kinds.
GLuint renderbuffer(GLsizei samples, GLenum format, glm::ivec2 size) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  return name;
}

// Leaves the new framebuffer bound, which makeFramebuffers() relies on to check each one right
// after making it. A depth of 0 means no depth attachment.
GLuint framebuffer(GLuint color, GLuint depth) {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  glBindFramebuffer(GL_FRAMEBUFFER, name);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth != 0) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  return name;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "offscreen size must be positive";
    return nullptr;
  }
  auto egl = std::make_unique<Egl>();
  egl->display = openSurfaceless(error);
  if (egl->display == EGL_NO_DISPLAY) return nullptr;
  egl->context = makeContext(egl->display, error);
  if (egl->context == EGL_NO_CONTEXT) return nullptr;
  // The constructor is private, out of reach of std::make_unique. From here on the object owns the
  // context, so a failure in makeFramebuffers() cleans up through the destructor.
  std::unique_ptr<OffscreenContext> context(new OffscreenContext(size, std::move(egl)));
  if (!context->makeFramebuffers(error)) return nullptr;
  return context;
}

OffscreenContext::OffscreenContext(glm::ivec2 size, std::unique_ptr<Egl> egl)
    : size_(size), egl_(std::move(egl)) {}

OffscreenContext::~OffscreenContext() {
  if (egl_->context == EGL_NO_CONTEXT) return;
  // GL deletes names in the current context, which may be another one by now, so this one is made
  // current first. It is released again before eglDestroyContext, which would otherwise put off
  // the destruction while it stays current.
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
  const GLuint fbos[] = {msaaFbo_, resolveFbo_, idFbo_};
  glDeleteFramebuffers(3, fbos);
  glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers_.size()), renderbuffers_.data());
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(egl_->display, egl_->context);
  // The display stays initialised: EGL hands every caller the same one, and terminating it
  // would pull it from under another live context.
}

bool OffscreenContext::makeFramebuffers(std::string& error) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Colour and depth share this count, because a framebuffer with differing sample counts is
  // incomplete.
  const GLsizei samples = std::min(4, maxSamples);
  // Slots 0 and 1 are the multisampled colour and depth, 2 is the resolve target, and 3 and 4 are
  // the colour and depth for ids.
  renderbuffers_[0] = renderbuffer(samples, GL_RGBA8, size_);
  renderbuffers_[1] = renderbuffer(samples, GL_DEPTH24_STENCIL8, size_);
  renderbuffers_[2] = renderbuffer(0, GL_RGBA8, size_);
  renderbuffers_[3] = renderbuffer(0, GL_RGBA8, size_);
  renderbuffers_[4] = renderbuffer(0, GL_DEPTH24_STENCIL8, size_);
  msaaFbo_ = framebuffer(renderbuffers_[0], renderbuffers_[1]);
  const bool msaaComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  resolveFbo_ = framebuffer(renderbuffers_[2], 0);
  const bool resolveComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  idFbo_ = framebuffer(renderbuffers_[3], renderbuffers_[4]);
  const bool idComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (msaaComplete && resolveComplete && idComplete) {
    bindForDrawing();
    return true;
  }
  error = "offscreen framebuffers are incomplete";
  return false;
}

void OffscreenContext::bindForDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void OffscreenContext::bindForIds() {
  glBindFramebuffer(GL_FRAMEBUFFER, idFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

std::vector<std::uint8_t> OffscreenContext::readRgba() {
  return readRgba({{0, 0}, size_});
}

std::vector<std::uint8_t> OffscreenContext::readRgba(PixelRect part) {
  const glm::ivec2 max = part.min + part.size;
  // glReadPixels cannot read a multisampled framebuffer, so the part is first blitted into the
  // single-sampled one. Source and destination rectangles are the same, as ES 3.0 demands of a
  // resolve.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(part.min.x, part.min.y, max.x, max.y, part.min.x, part.min.y, max.x, max.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Moves the read binding to the resolved copy, which readBound() then reads.
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  std::vector<std::uint8_t> pixels = readBound(part);
  // Drawing can go on after a read without binding again.
  bindForDrawing();
  return pixels;
}

void OffscreenContext::confineTo(PixelRect part) {
  if (part.size.x <= 0 || part.size.y <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(part.min.x, part.min.y, part.size.x, part.size.y);
}

// Leaves the id framebuffer bound, unlike readRgba(): call bindForDrawing() before drawing the
// picture again.
std::vector<std::uint8_t> OffscreenContext::readIds() {
  glBindFramebuffer(GL_FRAMEBUFFER, idFbo_);
  return readBound({{0, 0}, size_});
}

// Reads from whichever framebuffer is bound for reading, so the caller binds it first. A negative
// size counts as zero and gives an empty result.
std::vector<std::uint8_t> OffscreenContext::readBound(PixelRect part) const {
  const auto w = static_cast<std::size_t>(std::max(part.size.x, 0));
  const auto h = static_cast<std::size_t>(std::max(part.size.y, 0));
  std::vector<std::uint8_t> pixels(w * h * 4);
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(part.min.x, part.min.y, part.size.x, part.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  // GL reads bottom up; images are stored top down.
  const std::size_t row = w * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in: with h = 5, row 0 trades with 4 and 1 with 3, while the middle
  // row 2 stays.
  for (std::size_t y = 0; y < h / 2; ++y) {
    std::uint8_t* top = pixels.data() + y * row;
    std::uint8_t* bottom = pixels.data() + (h - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return pixels;
}

}  // namespace quarterturn::render
