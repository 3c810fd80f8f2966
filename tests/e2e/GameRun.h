// One run of the whole game on the real content folder, as the player gets it: the build order
// of content/game.yaml, the game's components, the settings the host hands over and the ad layer
// with the scripted network (adverts always ready, or never). Scripts drive it through the same
// runner as `icecream --play`.
//
// Every run ends by checking that no engine error was caught on the way (support::Harness): a
// scene that lost an object or a binding shows up there even when the route still gets through.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdMediation.h"
#include "tests/support/Harness.h"

namespace e2e {

// Stored preferences of a player whose parent accepted the consent popup on an earlier run:
// the title's own key and the ad layer's record of the answer.
engine::Preferences::Values returning_player();
// The same player, who has also closed the batter scenes' recipe card before.
engine::Preferences::Values card_closed_before();

// An advert call from the trace: when, and "call" or "call network".
struct AdCall {
  double t_sec = 0.0;
  std::string call;
};

class GameRun {
 public:
  explicit GameRun(engine::Preferences::Values prefs = {},
                   engine::ads::ScriptedMode ads = engine::ads::ScriptedMode::Ready);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  support::Harness& h() { return harness_; }
  engine::Runtime& rt() { return harness_.runtime(); }

  // Opens build index 0, as the game does.
  void start();
  // Runs script text and expects it to reach its end.
  void run(std::string_view script);

  // The first active object of that name; a test failure (and an engine error) when none.
  engine::Object& object(std::string_view name) { return rt().require(name); }
  engine::AudioSource& music();
  const std::string& scene();
  // Every scene loaded so far, in order.
  std::vector<std::string> scenes() const;
  // When a scene last loaded, in game seconds; negative when it never did.
  double loaded_at(std::string_view scene) const;
  std::vector<AdCall> ad_calls() const;
  // Only the interstitial calls (shown, refused, closed).
  std::vector<AdCall> interstitial_calls() const;
  // Objects of that name anywhere in the run (kept ones included).
  int count_objects(std::string_view name);
  bool logged(std::string_view text) const;

  // From a fresh start to the theme selection: accepts the consent popup when it is up, Play.
  void enter_theme_selection();
  // On the theme selection: waits for the panel to scroll in and taps theme button `theme`.
  void pick_theme(int theme);

  // In the batter scene "0.Mixing", just loaded: closes the recipe card when it is up (first
  // visit ever), puts every ingredient into the bowl in the recipe's order, mixes until the
  // batter is done and presses Next into the colour scene.
  void play_batter();
  // The same for the unicorn batter scene "0.UnicornMix", into "1.UnicornColor".
  void play_unicorn_batter();
  // In "1.UnicornColor", just loaded: picks colour button `colour` once the buttons work, taps
  // the bottle, mixes until the colour is in and presses Next into the mould.
  void play_unicorn_colour(int colour);
  // In "2.UnicornMold", just loaded: pours the bottle into the mould, puts the mould in the
  // freezer, freezes it, turns the unicorn out and presses Next into the cone choice.
  void play_unicorn_mould();
  // In the colour scene "1.ColorMixing", just loaded: picks colour button `colour` once the
  // buttons work, pours the bottle into the bowl, blends until the colour is in, presses Next.
  void play_colour(int colour);
  // In "0.ScopeFill", just loaded: once the bowl and the bottle are in, pours the bottle into the
  // big bowl, taps the bowl into the freezer, taps the freezer and, the bowl frozen, presses
  // Next into the scoop cup.
  void play_freezer();
  // In "1.ScopeFill", just loaded: swipes three scoops from "ScoopPicture" into the cup and
  // presses Next.
  void fill_scoop_cup();
  // In the soft-serve machine scene, just loaded: holds the finger down until the cup is full,
  // then presses Next.
  void play_machine();
  // In "2.ConeSelection", just loaded: picks cone button `cone` of the plain row once the panel
  // is in, then presses Next.
  void pick_cone(int cone);
  // In the mermaid batter scene "0.Mixing1", just loaded: makes the batter and presses Next
  // into the cone baking.
  void play_mermaid_batter();
  // In "1.ConeMaking", just loaded: picks mould button `mould` once the panel is in, opens the
  // machine, pours the bowl into it twice, bakes and presses Next.
  void bake_cone(int mould);
  // In "2.MermaidFill", just loaded: picks flavour button `flavour` once the panel is in, swipes
  // one scoop from its tub onto the cone and presses Next.
  void fill_mermaid_cone(int flavour);
  // From a fresh start: the title, then the topping scene of theme `theme` (the theme
  // selection's numbers) opened as the loading screen opens it at the end of a route, with
  // its panel scrolled in (or just opened, with `panel_in` false).
  void open_topping(int theme, bool panel_in = true);
  // In "Topping", just loaded: three tab presses bring Next; Next ends decorating (the rating
  // popup, shown on the first ask, is put off with "later"); then the end button is pressed.
  void finish_topping(const std::string& end_button);

 private:
  support::Harness harness_;
};

// From a fresh start through the unicorn batter scene into "1.UnicornColor".
void reach_unicorn_colour(GameRun& game);
// The script of GameRun::play_mermaid_batter for a player who has never closed the recipe card.
std::string mermaid_batter_script();
// The script of GameRun::fill_mermaid_cone.
std::string fill_mermaid_cone_script(int flavour);
// The script of GameRun::bake_cone, for tests that hold a whole route as one script.
std::string bake_cone_script(int mould);

// In "Topping": every point of the world box -1 < x < 1, -1 < y < 1 lands on the ice cream's tap
// area, with no interface element over it.
void expect_ice_cream_free_to_tap(GameRun& game);

}  // namespace e2e
