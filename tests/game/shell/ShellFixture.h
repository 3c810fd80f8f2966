// The shell's test bed: the fixture content in tests/data/game/shell/content (the title, the theme
// selection, the loading screen, stand-ins for the scenes they open and a boot scene with the
// objects kept for the whole run), the game's components, the scripted advert network and the
// settings the host would hand over.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/GameConfig.h"
#include "engine/services/ads/AdMediation.h"
#include "game/register_components.h"
#include "game/shell/Settings.h"
#include "tests/support/Harness.h"

namespace shell_test {

inline std::filesystem::path content_dir() {
  return std::filesystem::path(ICECREAM_TEST_DATA) / "game" / "shell" / "content";
}

// Stored preferences of a player who has accepted the consent popup before.
inline engine::Preferences::Values returning_player() {
  return {{"Con", 1}, {std::string(engine::ads::kConsentKey), 1}};
}

// An advert call as "call network", or just "call" when it names no network.
struct AdCall {
  double t_sec;
  std::string call;
};

// One run of the game on the fixture content.
class Shell {
 public:
  explicit Shell(engine::Preferences::Values prefs = {},
                 engine::ads::ScriptedMode ads = engine::ads::ScriptedMode::Ready)
      : h_(options(std::move(prefs))) {
    std::string error;
    std::optional<engine::GameConfig> config =
        engine::load_game_config(content_dir() / "game.yaml", error);
    EXPECT_TRUE(config) << error;
    if (config) game::Settings::set(*config);
    EXPECT_TRUE(engine::ads::configure_from_content(content_dir(), ads));
  }

  support::Harness& h() { return h_; }
  engine::Runtime& rt() { return h_.runtime(); }

  // Loads the kept objects once, as the host does before the first scene.
  void boot() { ASSERT_TRUE(h_.load("Boot")); }
  // Boots, then opens a scene.
  void open(std::string_view scene) {
    boot();
    ASSERT_TRUE(h_.load(scene));
  }

  engine::Object& object(std::string_view name) { return rt().require(name); }
  engine::AudioSource& music() { return object("BGS").require<engine::AudioSource>(); }
  bool scene_is(std::string_view name) { return rt().active_scene_name() == name; }

  // Runs script text and expects it to get to its end.
  void run(std::string_view script) {
    const engine::RunResult result = h_.run(script);
    EXPECT_TRUE(result.ok) << result.reason;
  }

  std::vector<AdCall> ad_calls() const {
    std::vector<AdCall> out;
    for (const engine::TraceEvent& e : h_.events("ad")) {
      const std::string network = e.text("network");
      out.push_back({e.t_sec, network.empty() ? e.text("call") : e.text("call") + " " + network});
    }
    return out;
  }
  // Only the calls that put an advert on screen.
  std::vector<AdCall> shown_adverts() const {
    std::vector<AdCall> out;
    for (const AdCall& c : ad_calls()) {
      if (c.call.rfind("interstitial.show", 0) == 0 || c.call.rfind("rewarded.show", 0) == 0) {
        out.push_back(c);
      }
    }
    return out;
  }
  // The game time at which a scene last loaded, or a negative number.
  double loaded_at(std::string_view scene) const {
    double t = -1.0;
    for (const engine::TraceEvent& e : h_.events("scene")) {
      if (e.text("name") == scene) t = e.t_sec;
    }
    return t;
  }
  std::vector<std::string> scenes() const { return h_.texts("scene", "name"); }
  std::vector<std::string> log_texts() const { return h_.texts("log", "text"); }
  bool logged(std::string_view text) const {
    for (const std::string& line : log_texts()) {
      if (line == text) return true;
    }
    return false;
  }

 private:
  static support::HarnessOptions options(engine::Preferences::Values prefs) {
    game::register_components();
    support::HarnessOptions o;
    o.content_dir = content_dir();
    o.prefs = std::move(prefs);
    return o;
  }

  support::Harness h_;
};

// One frame at the tests' 60 frames a second, in seconds.
inline constexpr double kFrameSec = 1.0 / 60.0;

}  // namespace shell_test
