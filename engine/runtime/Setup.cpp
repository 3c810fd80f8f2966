/*
 * Connects a runtime to a content folder. The overload that takes only the folder reads game.yaml
 * and passes the result to the other, which does all the applying. Both report failure through
 * `error`, and the configuration is handed back only once it has been applied.
 */
#include "engine/runtime/Setup.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/runtime/BuiltinComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

bool configure_runtime(Runtime& runtime, const GameConfig& config,
                       const std::filesystem::path& content_dir, std::string& error) {
  // Looked up before anything is applied, so an unknown curve name returns with the runtime
  // untouched: no component kinds registered, no assets or scene builder replaced.
  const std::optional<Ease> ease = ease_from_name(config.default_tween_ease);
  if (!ease) {
    error = "game.yaml: settings.default_tween_ease: unknown curve \"" + config.default_tween_ease +
            "\"";
    return false;
  }
  register_builtin_components();
  runtime.set_assets(std::make_unique<Assets>(content_dir));
  runtime.set_build_order(config.build_order);
  runtime.set_scene_builder(make_scene_builder(content_dir));
  runtime.tweens().set_default_ease(*ease);
  runtime.set_screen_size_px(
      {static_cast<float>(config.window_width), static_cast<float>(config.window_height)});
  return true;
}

std::optional<GameConfig> configure_runtime(Runtime& runtime,
                                            const std::filesystem::path& content_dir,
                                            std::string& error) {
  std::optional<GameConfig> config = load_game_config(content_dir / "game.yaml", error);
  if (!config) return std::nullopt;
  if (!configure_runtime(runtime, *config, content_dir, error)) return std::nullopt;
  return config;
}

}  // namespace engine
