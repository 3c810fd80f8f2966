// The game's configuration, content/game.yaml: the scenes in build order, the settings the
// engine and the game read at start-up, and the name of the stored-preferences file.
//
//   build_order: [Demo]
//   settings:
//     privacy_policy_url: https://example.com/privacy
//     default_tween_ease: out-quad
//     window_width: 540
//     ads: {...}
//   preferences_file: prefs.yaml
#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GameConfig {
  // Scene names by build index; index 0 is loaded first.
  std::vector<std::string> build_order;
  // Every single-valued setting as written, by key, the ones below included. Settings this
  // struct has no member for are kept here for whoever reads them.
  std::map<std::string, std::string, std::less<>> settings;
  // https addresses (empty when not set).
  std::string privacy_policy_url;
  std::string store_page_url;
  std::string application_id;
  // The easing curve of tweens that name none.
  std::string default_tween_ease = "out-quad";
  // The desktop window's size in pixels (portrait).
  int window_width = 540;
  int window_height = 960;
  // The ad-mediation configuration, as written, for the ad layer to read (null when absent).
  YAML::Node ads;
  // The file it was read from, as messages name it.
  std::string source = "game.yaml";
  // File name of the stored preferences in the user's data folder.
  std::string preferences_file = "prefs.yaml";

  // A setting by key, or `fallback` when it is not set.
  std::string setting(std::string_view key, std::string_view fallback = {}) const;
};

// Reads and checks a configuration file. Nullopt and one message ("file:line:col: cause") when
// it is missing or malformed: the ad-mediation section and the easing curve's name are checked
// here too, so that a game never starts on settings it would fail on later.
std::optional<GameConfig> load_game_config(const std::filesystem::path& path, std::string& error);
// The same from YAML text; `file_label` names it in messages.
std::optional<GameConfig> parse_game_config(std::string_view yaml, const std::string& file_label,
                                            std::string& error);

}  // namespace engine
