/*
 * Gives YAML text to parse_game_config and file paths to load_game_config, then checks the
 * settings read, the defaults filled in and the messages for bad input. A failure shows as an
 * empty result, with its text in `error`. The last test loads the game's own configuration, so a
 * mistake in that content fails here too.
 */
#include "engine/runtime/GameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// The name passed here is only a label: no file is read, but it stands at the front of the error
// messages, as in "game.yaml:1:1".
std::optional<GameConfig> parse(const std::string& yaml, std::string& error) {
  return parse_game_config(yaml, "game.yaml", error);
}

}  // namespace

TEST(GameConfig, ReadsTheBuildOrderSettingsAndPreferencesFile) {
  std::string error;
  const auto config = parse(R"(
build_order: ["0.Main", "1.Selection", Demo]
settings:
  privacy_policy_url: https://example.com/privacy
  application_id: com.studio.icecream
  store_page_url: https://play.google.com/store/apps/details?id=com.studio.icecream
  default_tween_ease: in-out-back
  window_width: 720
  window_height: 1280
  music_volume: 0.8
  ads:
    banner: [house, {name: Test, network: house}]
preferences_file: saved.yaml
)",
                            error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->build_order, (std::vector<std::string>{"0.Main", "1.Selection", "Demo"}));
  EXPECT_EQ(config->privacy_policy_url, "https://example.com/privacy");
  EXPECT_EQ(config->application_id, "com.studio.icecream");
  EXPECT_EQ(config->store_page_url,
            "https://play.google.com/store/apps/details?id=com.studio.icecream");
  EXPECT_EQ(config->default_tween_ease, "in-out-back");
  EXPECT_EQ(config->window_width, 720);
  EXPECT_EQ(config->window_height, 1280);
  // A setting without a member of its own is kept by key.
  EXPECT_EQ(config->setting("music_volume"), "0.8");
  EXPECT_EQ(config->setting("nothing", "fallback"), "fallback");
  // The ad settings are kept as a YAML node. The banner list mixes both accepted forms, the bare
  // network name and the map, and index 1 is the map.
  ASSERT_TRUE(config->ads.IsMap());
  EXPECT_EQ(config->ads["banner"][1]["name"].as<std::string>(), "Test");
  EXPECT_EQ(config->preferences_file, "saved.yaml");
}

TEST(GameConfig, LeftOutSettingsTakeTheirDefaults) {
  std::string error;
  // The build order is the one entry that has to be present; the first bad case below shows the
  // error without it.
  const auto config = parse("build_order: [Demo]\n", error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->default_tween_ease, "out-quad");
  EXPECT_EQ(config->window_width, 540);
  EXPECT_EQ(config->window_height, 960);
  EXPECT_EQ(config->preferences_file, "prefs.yaml");
  EXPECT_TRUE(config->privacy_policy_url.empty());
  // Left out, the ads node is null rather than an empty map, so code reading it has to allow for
  // that.
  EXPECT_TRUE(config->ads.IsNull());
}

TEST(GameConfig, BadConfigurationsGiveOneMessageWithLineAndColumn) {
  struct Case {
    const char* yaml;
    const char* message;
  };
  const Case cases[] = {
      {"settings: {}\n", "game.yaml:1:1: build_order is missing"},
      {"build_order: []\n", "game.yaml:1:14: build_order: the build order is empty"},
      {"build_order: [Demo, Demo]\n",
       "game.yaml:1:21: build_order[1]: scene \"Demo\" is in the build order twice"},
      {"build_order: [../Demo]\n",
       "game.yaml:1:15: build_order[0]: \"../Demo\" cannot be a scene name"},
      {"build_order: [Demo]\nsettings:\n  privacy_policy_url: http://example.com\n",
       "game.yaml:3:23: settings.privacy_policy_url: \"http://example.com\" is not an https "
       "address"},
      {"build_order: [Demo]\nsettings:\n  window_width: wide\n",
       "game.yaml:3:17: settings.window_width: expected a size in pixels from 1 to 16384"},
      {"build_order: [Demo]\nsettings:\n  window_height: 0\n",
       "game.yaml:3:18: settings.window_height: expected a size in pixels"},
      {"build_order: [Demo]\nsettings:\n  ads: [house]\n",
       "game.yaml:3:8: settings.ads: expected the ad-mediation settings (a map)"},
      {"build_order: [Demo]\nsettings:\n  ads:\n    banner: [{name: Google, network: admob}]\n",
       "game.yaml:4:14: settings.ads.banner[0]: unknown network \"admob\" (expected house)"},
      {"build_order: [Demo]\nsettings:\n  default_tween_ease: out-quadd\n",
       "game.yaml:3:23: settings.default_tween_ease: unknown easing curve \"out-quadd\" (did you "
       "mean \"out-quad\"?)"},
      {"build_order: [Demo]\nsettings:\n  application_id: [a, b]\n",
       "game.yaml:3:19: settings.application_id: expected a single value"},
      {"build_order: [Demo]\npreferences_file: ../prefs.yaml\n",
       "game.yaml:2:19: preferences_file: \"../prefs.yaml\" is not a plain file name"},
      {"build_order: [Demo]\nbuild_ordr: [Demo]\n", "game.yaml:2:1: unknown key \"build_ordr\""},
      {"build_order: [Demo\n", "game.yaml:2:1: YAML syntax error"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.yaml, error)) << c.yaml;
    // Compares only the beginning, so a case may leave out the tail: the window_height one stops
    // before the allowed range, and the syntax error before the parser's details.
    EXPECT_TRUE(error.starts_with(c.message))
        << "  error: " << error << "\n  wanted: " << c.message;
  }
}

TEST(GameConfig, AMissingFileIsAMessageNamingIt) {
  std::string error;
  EXPECT_FALSE(load_game_config("/nonexistent/game.yaml", error));
  // Compared in full. There is no line or column, as no text was read.
  EXPECT_EQ(error, "/nonexistent/game.yaml: cannot read the game configuration: no such file");
}

TEST(GameConfig, TheShippedConfigurationLoads) {
  std::string error;
  const auto config =
      load_game_config(std::filesystem::path(ICECREAM_CONTENT_DIR) / "game.yaml", error);
  ASSERT_TRUE(config) << error;
  // Checks only that these are filled in, so the content can change its values without breaking
  // the test.
  EXPECT_FALSE(config->build_order.empty());
  EXPECT_FALSE(config->privacy_policy_url.empty());
  EXPECT_FALSE(config->store_page_url.empty());
  EXPECT_FALSE(config->application_id.empty());
}
