// The window the game draws into: an SDL window with an OpenGL ES 2.0 context, an 8-bit stencil
// buffer (sprite masks need it) and vsync when the driver allows it. The same code runs on a
// phone, on a desktop, under a virtual X display and with SDL_VIDEODRIVER=offscreen (Mesa
// through EGL, no display at all), which is how the render tests and benchmarks run.
//
// The context is made current on creation and stays current; everything in engine/gl expects
// it. Destroy the Renderer (and anything else holding GL objects) before the GlContext.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec.h"

struct SDL_Window;

namespace engine::gl {

struct ContextOptions {
  // The window's title; the game's comes from settings.window_title.
  std::string title;
  // Window pixels (logical; the drawable may be larger on high-density screens).
  int width = 540;
  int height = 960;
  bool resizable = true;
  // No window on screen (tests, screenshots); drawing still works.
  bool hidden = false;
};

class GlContext {
 public:
  // Initialises SDL's video subsystem if nobody has, opens the window and its context. Null and
  // a message when either fails.
  static std::unique_ptr<GlContext> create(const ContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // The SDL window, for the host's events and sizing.
  SDL_Window* window() const { return window_; }
  // The framebuffer's size in pixels: what Renderer::render takes.
  Vec2 drawable_size_px() const;
  // Shows the frame drawn since the last swap. The back buffer's content is undefined after it.
  void swap();
  // Stencil bits the driver gave the framebuffer (masks need 8).
  int stencil_bits() const { return stencil_bits_; }
  // Whether vsync could be switched on.
  bool vsync() const { return vsync_; }
  // Whether the swap waits for the display, so that the program cannot run frames ahead of
  // the GL: vsync on a real display (the offscreen driver accepts vsync and does not wait).
  bool swap_paces() const { return swap_paces_; }
  // Waits until the GL has finished every frame asked of it so far.
  void finish();

 private:
  GlContext() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool owns_video_ = false;
  int stencil_bits_ = 0;
  bool vsync_ = false;
  bool swap_paces_ = false;
};

}  // namespace engine::gl
