// Puts a runtime in working order for a content folder: the built-in component kinds, the asset
// catalogue, the build order, the scene loader and the settings the engine itself reads. The app
// and the test harness both start this way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/runtime/GameConfig.h"

namespace engine {

class Runtime;

// Applies a configuration already read. The runtime's screen is the configured window's size
// until a host or a command line says otherwise. Returns false, with a message, for a bad setting.
bool configure_runtime(Runtime& runtime, const GameConfig& config,
                       const std::filesystem::path& content_dir, std::string& error);

// Reads content_dir/game.yaml and applies it. Nullopt, with a message, when that fails.
std::optional<GameConfig> configure_runtime(Runtime& runtime,
                                            const std::filesystem::path& content_dir,
                                            std::string& error);

}  // namespace engine
