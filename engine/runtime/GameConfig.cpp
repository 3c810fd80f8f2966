/*
 * Turns the YAML text of the game configuration into a checked GameConfig. The file's text goes to
 * the parser, then read_config walks the top-level keys in whatever order they stand and hands the
 * larger sections to readers that fill the same GameConfig. The readers share one LoadContext,
 * which tracks the path of the value being read for messages. The first problem throws, and
 * parse_game_config turns that into an error text and nullopt, so a half-filled configuration
 * never reaches the caller.
 */
#include "engine/runtime/GameConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/platform/Services.h"
#include "engine/data/LoadContext.h"
#include "engine/data/YamlUtil.h"
#include "engine/services/ads/AdsConfig.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

using loader::LoadContext;
using loader::MapEntry;

// The configuration is small; the budget only exists because LoadContext wants one.
constexpr std::size_t kConfigBudget = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMaxScenes = 1000;
// Pixels. Anything beyond this is a typo, not a window.
constexpr int kMaxWindowSide = 16384;

void read_build_order(LoadContext& context, const YAML::Node& list, GameConfig& config) {
  LoadContext::PathScope at(context, "build_order");
  context.expect_list(list, "the scene names in build order");
  if (!list.IsSequence() || list.size() == 0) {
    context.fail(list, "the build order is empty: name at least the first scene");
  }
  // Checked before the loop, which compares each name with the earlier ones: 1000 scenes cost at
  // most 499,500 comparisons.
  if (list.size() > kMaxScenes) context.fail(list, "more than {} scenes", kMaxScenes);
  std::size_t index = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++index) {
    LoadContext::PathScope element(context, fmt::format("[{}]", index));
    const std::string& name = context.scalar(*it, "a scene name");
    if (!is_safe_asset_name(name)) {
      context.fail(*it, "\"{}\" cannot be a scene name: the scene file is scenes/<name>.yaml",
                   name);
    }
    // Runtime takes the first match when it looks up a scene's index. With [Menu, Level, Menu],
    // asking for index 2 would store the name Menu and load it as index 0, so the second entry
    // could never be reached.
    if (std::find(config.build_order.begin(), config.build_order.end(), name) !=
        config.build_order.end()) {
      context.fail(*it, "scene \"{}\" is in the build order twice", name);
    }
    config.build_order.push_back(name);
  }
}

int read_window_side(LoadContext& context, const MapEntry& e) {
  const auto value = loader::parse_int(e.value.Scalar());
  // Both ends are allowed: 1 and 16384 pass, 0 and 16385 do not. fail throws, so the value is
  // known to be present at the return.
  if (!value || *value < 1 || *value > kMaxWindowSide) {
    context.fail(e.value, "expected a size in pixels from 1 to {}, got {}", kMaxWindowSide,
                 loader::describe_node(e.value));
  }
  return *value;
}

void read_settings(LoadContext& context, const YAML::Node& map, GameConfig& config) {
  LoadContext::PathScope at(context, "settings");
  for (const MapEntry& e : context.entries(map, "the settings")) {
    LoadContext::PathScope key(context, e.key);
    if (e.key == "ads") {
      if (!e.value.IsNull() && !e.value.IsMap()) {
        context.fail(e.value, "expected the ad-mediation settings (a map), got {}",
                     loader::describe_node(e.value));
      }
      // parse_ads_config fills in the message itself and is given the file's name for it, so the
      // text is thrown as it stands instead of going through context.fail.
      std::string error;
      // Read here for its messages; the ad layer reads it again when it is configured.
      if (!ads::parse_ads_config(e.value, error, context.file())) throw loader::DataError(error);
      config.ads = e.value;
      continue;
    }
    if (!e.value.IsNull() && !e.value.IsScalar()) {
      context.fail(e.value, "expected a single value, got {}", loader::describe_node(e.value));
    }
    // A key with nothing after it counts as set to the empty string, so setting() then returns ""
    // and not the caller's fallback. The conditional yields a temporary string, which this
    // reference keeps alive until the iteration ends.
    const std::string& value = e.value.IsNull() ? std::string() : e.value.Scalar();
    config.settings[e.key] = value;
    if (e.key == "privacy_policy_url" || e.key == "store_page_url") {
      // Empty means not set and passes. Runtime::open_url refuses addresses by the same test, so a
      // bad one shows up at load instead of at the first attempt to open it.
      if (!value.empty() && !is_safe_https_url(value)) {
        context.fail(e.value, "\"{}\" is not an https address", value);
      }
      (e.key == "privacy_policy_url" ? config.privacy_policy_url : config.store_page_url) = value;
    } else if (e.key == "application_id") {
      config.application_id = value;
    } else if (e.key == "default_tween_ease") {
      if (value.empty()) context.fail(e.value, "name an easing curve, e.g. out-quad");
      if (!ease_from_name(value)) {
        std::vector<std::string> names;
        for (const Ease ease : all_eases()) names.emplace_back(ease_name(ease));
        context.fail(e.value, "unknown easing curve \"{}\"{}", value,
                     loader::suggest_name(value, names));
      }
      config.default_tween_ease = value;
    } else if (e.key == "window_width") {
      config.window_width = read_window_side(context, e);
    } else if (e.key == "window_height") {
      config.window_height = read_window_side(context, e);
    }
  }
}

GameConfig read_config(LoadContext& context, const YAML::Node& document) {
  GameConfig config;
  bool has_build_order = false;
  for (const MapEntry& e : context.entries(document, "the game configuration")) {
    if (e.key == "build_order") {
      read_build_order(context, e.value, config);
      has_build_order = true;
    } else if (e.key == "settings") {
      read_settings(context, e.value, config);
    } else if (e.key == "preferences_file") {
      LoadContext::PathScope at(context, e.key);
      const std::string& name = context.scalar(e.value, "a file name");
      if (!is_safe_asset_name(name)) {
        context.fail(e.value, "\"{}\" is not a plain file name", name);
      }
      config.preferences_file = name;
    } else {
      context.fail(e.key_node,
                   "unknown key \"{}\" (expected build_order, settings, preferences_file)", e.key);
    }
  }
  // Only known after the loop, as keys may come in any order. The other sections are optional and
  // leave the defaults of GameConfig.
  if (!has_build_order) context.fail(document, "build_order is missing: list the scenes");
  return config;
}

}  // namespace

std::string GameConfig::setting(std::string_view key, std::string_view fallback) const {
  if (auto it = settings.find(key); it != settings.end()) return it->second;
  return std::string(fallback);
}

std::optional<GameConfig> parse_game_config(std::string_view yaml, const std::string& file_label,
                                            std::string& error) {
  try {
    YAML::Node document;
    if (!loader::parse_yaml(yaml, file_label, document, error)) return std::nullopt;
    LoadContext context(file_label, kConfigBudget);
    GameConfig config = read_config(context, document);
    config.source = file_label;
    return config;
  } catch (const loader::DataError& e) {
    // A DataError already carries its whole message; other exceptions get the file's name put in
    // front below.
    error = e.what();
  } catch (const std::exception& e) {
    error = fmt::format("{}: cannot read the game configuration: {}", file_label, e.what());
  }
  return std::nullopt;
}

std::optional<GameConfig> load_game_config(const std::filesystem::path& path, std::string& error) {
  // Tidied by its text alone, without touching the disk: content/./game.yaml is named
  // content/game.yaml in messages.
  const std::string label = path.lexically_normal().string();
  std::string text;
  std::string why;
  if (!loader::read_text_file(path, text, why)) {
    error = fmt::format("{}: cannot read the game configuration: {}", label, why);
    return std::nullopt;
  }
  return parse_game_config(text, label, error);
}

}  // namespace engine
