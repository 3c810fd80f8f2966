/*
 * Opens an SDL window with an OpenGL ES 2.0 context and owns both until destruction. create() runs
 * in a fixed order: video subsystem, attributes, window, context, then queries of what the driver
 * really gave. If a step fails it returns null with a message, and the destructor releases
 * whatever had been made by then.
 */
#include "engine/gl/GlContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"

namespace engine::gl {

std::unique_ptr<GlContext> GlContext::create(const ContextOptions& options, std::string& error) {
  std::unique_ptr<GlContext> self(new GlContext());
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = fmt::format("cannot start SDL video: {}", SDL_GetError());
      return nullptr;
    }
    // Set only when video was started here, so the destructor leaves a subsystem that was already
    // running alone.
    self->owns_video_ = true;
  }

  // Attributes apply to the next window and context, so they come first. Only ES 2.0 is asked
  // for: a desktop driver that offers more must still give us what a phone has.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!self->window_) {
    error = fmt::format("cannot open a {}x{} window: {}", options.width, options.height,
                        SDL_GetError());
    return nullptr;
  }
  self->context_ = SDL_GL_CreateContext(self->window_);
  if (!self->context_) {
    error = fmt::format("cannot create an OpenGL ES 2.0 context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(self->window_, self->context_);

  GLint stencil = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  self->stencil_bits_ = stencil;
  // The stencil size asked for above is a request, so the real one is read back. Fewer bits give a
  // warning, not a failure.
  if (stencil < 8) {
    log_warning("RENDER: the framebuffer has {} stencil bits; sprite masks need 8", stencil);
  }
  self->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  // The offscreen driver takes the swap interval and then does not wait: there is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  // True when a swap can be expected to hold the loop to the display's rate. The driver name may
  // be null, and must be tested before a string_view is built from it.
  self->swap_paces_ = self->vsync_ && !(driver && std::string_view(driver) == "offscreen");
  if (!self->vsync_) log_info("RENDER: no vsync ({})", SDL_GetError());

  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  log_info("RENDER: {} on {}", version ? version : "?", renderer ? renderer : "?");
  return self;
}

GlContext::~GlContext() {
  // Reverse order of creation: the context goes before its window, and the window before the video
  // subsystem. Members are null or false after a create() that stopped early, hence the tests.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 GlContext::drawable_size_px() const {
  int w = 0;
  int h = 0;
  // With high DPI allowed this can exceed the window's size: 800x600 on a 2x display may give
  // 1600x1200.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlContext::swap() {
  SDL_GL_SwapWindow(window_);
}

void GlContext::finish() {
  // Blocks until the GPU has completed all the commands issued so far.
  glFinish();
}

}  // namespace engine::gl
