#include "engine/gl/Renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gl/FrameLayout.h"
#include "engine/gl/QuadBatch.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/gl/TextCache.h"
#include "engine/gl/UiPass.h"
#include "engine/gl/WorldPass.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace engine::gl {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const std::filesystem::path& built_assets_dir,
                                           std::string& error, std::unique_ptr<AtlasRead> atlas) {
  if (!SDL_GL_GetCurrentContext()) {
    error = "no GL context is current: create a GlContext first";
    return nullptr;
  }
  // The pages decode while the shaders compile.
  const std::filesystem::path atlas_dir = built_assets_dir / "atlas";
  if (!atlas) atlas = AtlasRead::start(atlas_dir);
  std::unique_ptr<Renderer> r(new Renderer());
  r->sprite_program_ = ShaderProgram::build("sprite", ShaderProgram::sprite_vertex_source(),
                                            ShaderProgram::sprite_fragment_source(), error);
  if (!r->sprite_program_) return nullptr;
  r->mask_program_ = ShaderProgram::build("mask", ShaderProgram::sprite_vertex_source(),
                                          ShaderProgram::mask_fragment_source(), error);
  if (!r->mask_program_) return nullptr;
  if (!(r->batch_ = QuadBatch::create(error))) return nullptr;
  if (!(r->text_ = TextCache::create(built_assets_dir / "fonts", error))) return nullptr;

  bool found = false;
  if (!r->atlas_.load(std::move(atlas), found, error)) return nullptr;
  if (found) {
    log_info("RENDER: {} sprites from {}", r->atlas_.sprite_count(), atlas_dir.string());
  } else {
    log_warning("RENDER: no sprite atlas in {}; sprites show as placeholders", atlas_dir.string());
  }

  r->world_ =
      std::make_unique<WorldPass>(r->atlas_, *r->batch_, *r->sprite_program_, *r->mask_program_);
  r->ui_ = std::make_unique<UiPass>(r->atlas_, *r->batch_, *r->text_, *r->sprite_program_);
  return r;
}

void Renderer::render(Runtime& runtime, Vec2 drawable_px) {
  drawable_px_ = drawable_px;
  stats_ = {};
  // A minimised window has nothing to draw into.
  if (drawable_px.x < 1.0f || drawable_px.y < 1.0f) return;
  const FrameLayout layout = FrameLayout::for_drawable(drawable_px, runtime.screen_size_px());
  const Camera* camera = Camera::main(runtime);

  // One clear of the whole drawable, in the camera's colour: a clear of everything is what a
  // tiled GPU handles best.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glViewport(0, 0, static_cast<GLsizei>(drawable_px.x), static_cast<GLsizei>(drawable_px.y));
  const Color area = camera ? camera->background : kNoCameraColour;
  glClearColor(area.r, area.g, area.b, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!camera && !reported_no_camera_) {
    reported_no_camera_ = true;
    log_warning("RENDER: no live camera; only the UI is drawn");
  }

  batch_->begin_frame();
  if (camera) world_->draw(runtime, *camera);
  ui_->draw(runtime, layout);
  batch_->flush();
  text_->end_frame();

  // Later scenes' pages decode from now on, not while the first frame was being made.
  atlas_.decode_the_rest();

  stats_.draw_calls = batch_->draw_calls();
  stats_.quads = batch_->quads_drawn();
  stats_.layout_area = layout.layout_area;
}

RgbaImage Renderer::capture() const {
  const int w = static_cast<int>(drawable_px_.x);
  const int h = static_cast<int>(drawable_px_.y);
  if (w <= 0 || h <= 0) return {};
  RgbaImage bottom_up(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.bytes().data());
  // GL counts rows from the bottom; pictures count them from the top.
  RgbaImage out(w, h);
  const auto row = static_cast<std::size_t>(w) * 4u;
  for (int y = 0; y < h; ++y) {
    const auto* src = bottom_up.bytes().data() + static_cast<std::size_t>(h - 1 - y) * row;
    std::copy(src, src + row, out.bytes().data() + static_cast<std::size_t>(y) * row);
  }
  // The framebuffer's alpha is whatever blending left there; the screen shows it opaque.
  for (std::size_t i = 3; i < out.bytes().size(); i += 4) out.bytes()[i] = 255;
  return out;
}

bool Renderer::save_png(const std::filesystem::path& file, std::string& error) const {
  const RgbaImage frame = capture();
  if (frame.empty()) {
    error = "nothing has been drawn yet";
    return false;
  }
  return frame.save_png(file, error);
}

bool Renderer::add_sprite(const std::string& name, const RgbaImage& pixels, Vec2 pivot,
                          SpriteBorder border) {
  std::string error;
  if (!atlas_.add(name, pixels, pivot, border, error)) {
    log_error("RENDER: {}", error);
    return false;
  }
  return true;
}

}  // namespace engine::gl
