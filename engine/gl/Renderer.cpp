#include "engine/gl/Renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/gl/FrameLayout.h"
#include "engine/gl/QuadBatch.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/gl/TextCache.h"
#include "engine/gl/UiPass.h"
#include "engine/gl/WorldPass.h"
#include "engine/render/Camera.h"
#include "engine/render/Photos.h"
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

namespace {

// Pictures shown from files are kept to this many pixels on their longer side, so any photo
// fits a run-time atlas page.
constexpr int kPictureMaxPx = 512;

// Every other pixel each way until the picture fits (photos are soft shapes: this is enough).
RgbaImage fit_picture(RgbaImage picture) {
  while (std::max(picture.width(), picture.height()) > kPictureMaxPx) {
    RgbaImage half((picture.width() + 1) / 2, (picture.height() + 1) / 2);
    for (int y = 0; y < half.height(); ++y) {
      for (int x = 0; x < half.width(); ++x) half.set(x, y, picture.at(x * 2, y * 2));
    }
    picture = std::move(half);
  }
  return picture;
}

// The rows of the framebuffer inside (x, y, w, h) (GL's origin: bottom left), top row first,
// opaque as the screen shows them.
RgbaImage read_pixels(int x, int y, int w, int h) {
  RgbaImage bottom_up(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.bytes().data());
  RgbaImage out(w, h);
  const auto row = static_cast<std::size_t>(w) * 4u;
  for (int r = 0; r < h; ++r) {
    const auto* src = bottom_up.bytes().data() + static_cast<std::size_t>(h - 1 - r) * row;
    std::copy(src, src + row, out.bytes().data() + static_cast<std::size_t>(r) * row);
  }
  for (std::size_t i = 3; i < out.bytes().size(); i += 4) out.bytes()[i] = 255;
  return out;
}

// Writes the picture whole: a temporary file beside the target, then a rename over it, so a
// reader never sees half a photo and a link left at either name is replaced, not followed.
bool write_whole(const RgbaImage& picture, const std::filesystem::path& file, std::string& why) {
  std::filesystem::path part = file;
  part += ".part";
  std::error_code ec;
  std::filesystem::remove(part, ec);
  if (!picture.save_png(part, why)) return false;
  std::filesystem::rename(part, file, ec);
  if (ec) {
    why = "cannot rename " + part.string() + ": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

// The world inside the request's rectangle, from the frame drawn so far (the world, no UI).
void take_photo(PhotoRequest& request, const Camera& camera, const FrameLayout& layout) {
  const Vec2 scale = layout.scale();
  const Vec2 a = camera.world_to_screen({request.world_a.x, request.world_a.y, 0.0f});
  const Vec2 b = camera.world_to_screen({request.world_b.x, request.world_b.y, 0.0f});
  const int left =
      std::clamp(static_cast<int>(std::floor(std::min(a.x, b.x) * scale.x)), 0, layout.width);
  const int right =
      std::clamp(static_cast<int>(std::ceil(std::max(a.x, b.x) * scale.x)), 0, layout.width);
  const int top =
      std::clamp(static_cast<int>(std::floor(std::min(a.y, b.y) * scale.y)), 0, layout.height);
  const int bottom =
      std::clamp(static_cast<int>(std::ceil(std::max(a.y, b.y) * scale.y)), 0, layout.height);
  std::string why;
  bool taken = false;
  if (right - left < 1 || bottom - top < 1) {
    why = "the photo's rectangle is off the screen";
  } else {
    const RgbaImage photo = read_pixels(left, layout.height - bottom, right - left, bottom - top);
    taken = write_whole(photo, request.file, why);
  }
  if (taken) {
    log_info("PHOTO: saved {} ({} x {} px)", request.file.string(), right - left, bottom - top);
  } else if (!request.done) {
    // Whoever asked reports a failure in its own words; with nobody to tell, the log hears it.
    log_warning("PHOTO: none taken: {}", why);
  }
  if (request.done) request.done(taken, why);
}

}  // namespace

void Renderer::render(Runtime& runtime, Vec2 drawable_px) {
  drawable_px_ = drawable_px;
  stats_ = {};
  // A minimised window has nothing to draw into.
  if (drawable_px.x < 1.0f || drawable_px.y < 1.0f) return;
  const FrameLayout layout = FrameLayout::for_drawable(drawable_px, runtime.screen_size_px());
  const Camera* camera = Camera::main(runtime);
  // A scene load, or a scene made in place of the last (its address differs: the old one lives
  // until the new one is made).
  const bool new_scene =
      runtime.scene_loads() != scene_loads_seen_ || runtime.active_scene() != scene_seen_;
  if (new_scene) {
    scene_loads_seen_ = runtime.scene_loads();
    scene_seen_ = runtime.active_scene();
    atlas_.begin_scene();
  }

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

  // Pictures the game asked to show from files, from this frame on.
  for (auto& [name, file] : runtime.photos().take_picture_requests()) {
    RgbaImage picture;
    std::string why;
    if (RgbaImage::load_png(file, picture, why)) {
      add_sprite(name, fit_picture(std::move(picture)));
    } else {
      log_warning("RENDER: picture \"{}\" not shown: {}", name, why);
    }
  }

  batch_->begin_frame();
  if (camera) world_->draw(runtime, *camera);
  // A photo is the world as this frame draws it, before the interface goes over it.
  if (std::optional<PhotoRequest> photo = runtime.photos().take_photo_request()) {
    batch_->flush();
    if (camera) {
      take_photo(*photo, *camera, layout);
    } else if (photo->done) {
      photo->done(false, "no camera");
    }
  }
  ui_->draw(runtime, layout);
  batch_->flush();
  text_->end_frame();

  // Later scenes' pages decode from now on, not while the first frame was being made.
  atlas_.decode_the_rest();
  // The new scene's first frame has taken what it draws: the other pages go, in a game whose
  // every scene has pages of its own.
  if (new_scene) atlas_.release_pages_not_drawn_lately();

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
