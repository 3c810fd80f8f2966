/*
 * Turns two callbacks into pictures: a scene load only notes the name, and the next drawn frame,
 * caught before its swap, is saved under it. Both callbacks refer to this object, so the
 * destructor detaches them.
 */
#include "app/ShotRecorder.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlHost.h"

ShotRecorder::ShotRecorder(engine::Runtime& runtime, engine::sdl::SdlHost& host,
                           const engine::gl::Renderer& renderer, std::filesystem::path dir)
    : runtime_(runtime), host_(host), renderer_(renderer), dir_(std::move(dir)) {
  runtime_.add_observer(this);
  host_.set_before_swap([this] { frame_drawn(); });
}

ShotRecorder::~ShotRecorder() {
  host_.set_before_swap({});
  runtime_.remove_observer(this);
}

void ShotRecorder::on_scene_loaded(std::string_view name, int /*build_index*/) {
  // A second load before the next frame replaces the name, so the first scene gets no picture.
  loaded_scene_ = std::string(name);
}

void ShotRecorder::frame_drawn() {
  if (!loaded_scene_) return;
  const std::string scene = std::move(*loaded_scene_);
  // Moving the string out leaves the optional engaged; without the reset each later frame would
  // save again.
  loaded_scene_.reset();
  save(scene);
}

void ShotRecorder::shot(const std::string& name) {
  if (!host_.draw()) {
    ++failures_;
    engine::log_error("SHOTS: nothing to draw \"{}\" with", name);
    return;
  }
  frame_drawn();
  save(name);
}

void ShotRecorder::finish() {
  if (loaded_scene_ && host_.draw()) frame_drawn();
}

void ShotRecorder::save(const std::string& name) {
  const std::filesystem::path file = dir_ / (name + ".png");
  std::string error;
  if (renderer_.save_png(file, error)) return;
  ++failures_;
  engine::log_error("SHOTS: cannot save \"{}\": {}", file.string(), error);
}
