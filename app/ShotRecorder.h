// Screenshots of a rendering replay (`icecream --play SCRIPT --shots DIR`): DIR/NAME.png at every
// `shot NAME` command, and DIR/<scene name>.png at every scene load, from the first frame drawn
// after the load (the newly loaded scene as the player first sees it).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Observer.h"

namespace engine {
class Runtime;
namespace gl {
class Renderer;
}
namespace sdl {
class SdlHost;
}
}  // namespace engine

class ShotRecorder : public engine::Observer {
 public:
  // Listens to the runtime's scene loads and to the host's drawn frames until destroyed. `dir`
  // must exist.
  ShotRecorder(engine::Runtime& runtime, engine::sdl::SdlHost& host,
               const engine::gl::Renderer& renderer, std::filesystem::path dir);
  ~ShotRecorder() override;
  ShotRecorder(const ShotRecorder&) = delete;
  ShotRecorder& operator=(const ShotRecorder&) = delete;

  // A `shot NAME` command: draws the frame as it stands (the frame already shown is gone from
  // the back buffer) and saves it.
  void shot(const std::string& name);
  // The run is over: a scene loaded after the last drawn frame is drawn and saved now.
  void finish();

  // Pictures that could not be saved (each logged).
  int failures() const { return failures_; }

  void on_scene_loaded(std::string_view name, int build_index) override;

 private:
  // Each drawn frame, before it is shown: saves the scene that loaded before it, if any.
  void frame_drawn();
  void save(const std::string& name);

  engine::Runtime& runtime_;
  engine::sdl::SdlHost& host_;
  const engine::gl::Renderer& renderer_;
  std::filesystem::path dir_;
  std::optional<std::string> loaded_scene_;
  int failures_ = 0;
};
