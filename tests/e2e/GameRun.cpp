#include "tests/e2e/GameRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/input/Targets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameConfig.h"
#include "engine/ui/UiHitTest.h"
#include "game/register_components.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/Settings.h"
#include "game/state/GameManager.h"

namespace e2e {
namespace {

support::HarnessOptions game_options(engine::Preferences::Values prefs) {
  game::register_components();
  support::HarnessOptions options;
  options.content_dir = engine::Assets::default_content_dir();
  options.prefs = std::move(prefs);
  return options;
}

}  // namespace

// Every ingredient into the bowl, each once the one before has woken it, then the mixer held
// over the bowl until the batter is done (6 s of mixing), then Next.
const char* const kBatterRecipe =
    "drag \"BakingPowder\" \"Bowl\" 0.4\nwait 3.8\n"
    "drag \"Milk\" \"Bowl\" 0.4\nwait 3.8\n"
    "drag \"Butter\" \"Bowl\" 0.4\nwait 4.2\n"
    "drag \"egg1\" \"Bowl\" 0.4\nwait 0.3\n"
    "drag \"egg0\" \"Bowl\" 0.4\nwait 2.8\n"
    "drag \"Sugar\" \"Bowl\" 0.4\nwait 3.8\n"
    "drag \"Vanila\" \"Bowl\" 0.4\nwait 5.0\n"
    "hold \"Mixer\" 6.5\nwait 1.3\n"
    "tap \"Next\"\n";

// The unicorn kitchen's recipe, each step waiting until the next ingredient has hopped in.
const char* const kUnicornBatterRecipe =
    "drag \"Milk\" \"bowl\" 0.4\nwait 4.3\n"
    "drag \"BakingPowder\" \"bowl\" 0.4\nwait 4.3\n"
    "drag \"Butter\" \"bowl\" 0.4\nwait 2.8\n"
    "drag \"egg1\" \"bowl\" 0.4\nwait 0.3\n"
    "drag \"egg0\" \"bowl\" 0.4\nwait 3.4\n"
    "drag \"Sugar\" \"bowl\" 0.4\nwait 4.3\n"
    "drag \"Vanila\" \"bowl\" 0.4\nwait 4.4\n"
    "hold \"Mixer-1\" 6.5\nwait 1.3\n"
    "tap \"Next\"\n";

// The mermaid batter, from the kitchen in place (its four things have jumped in by 3 s): the spoon
// wipes the floor for 5 s, the butter drops in for 2 s, the eggs crack and the water bottle slides
// in within 3.4 s, the water pours for 3.5 s and the blender hops in by 5 s, then 6 s of blending.
const char* const kMermaidBatterRecipe =
    "tap \"Spoon\"\nwait 5.1\n"
    "drag \"Butter\" \"Bowl\" 0.4\nwait 2.0\n"
    "drag \"egg0\" \"Bowl\" 0.4\nwait 0.3\n"
    "drag \"egg1\" \"Bowl\" 0.4\nwait 3.4\n"
    "drag \"Water\" \"Bowl\" 0.4\nwait 5.0\n"
    "hold \"Blender1\" 6.5\nwait 1.3\n"
    "tap \"Next\"\n";

engine::Preferences::Values returning_player() {
  return {{"Con", 1}, {std::string(engine::ads::kConsentKey), 1}};
}

engine::Preferences::Values card_closed_before() {
  engine::Preferences::Values prefs = returning_player();
  prefs["PageMove"] = 1;
  return prefs;
}

GameRun::GameRun(engine::Preferences::Values prefs, engine::ads::ScriptedMode ads)
    : harness_(game_options(std::move(prefs))) {
  const auto content = engine::Assets::default_content_dir();
  std::string error;
  const std::optional<engine::GameConfig> config =
      engine::load_game_config(content / "game.yaml", error);
  EXPECT_TRUE(config) << error;
  if (config) game::Settings::set(*config);
  EXPECT_TRUE(engine::ads::configure_from_content(content, ads));
}

GameRun::~GameRun() {
  // Whatever the run did, no address opened without the grown-up check letting it through.
  bool let_through = false;
  for (const engine::TraceEvent& event : harness_.events()) {
    if (event.ev == "log" && (event.text("text").starts_with("GATE: answered") ||
                              event.text("text").starts_with("GATE: off"))) {
      let_through = true;
    } else if (event.ev == "url") {
      EXPECT_TRUE(let_through) << "an address opened without the grown-up check: "
                               << event.text("url");
      let_through = false;
    }
  }
  // Engine errors: the harness fails the test on any it was not told to expect.
}

void GameRun::start() {
  ASSERT_TRUE(harness_.start());
}

void GameRun::run(std::string_view script) {
  const engine::RunResult result = harness_.run(script);
  EXPECT_TRUE(result.ok) << result.reason;
}

engine::AudioSource& GameRun::music() {
  return object("BGS").require<engine::AudioSource>();
}

const std::string& GameRun::scene() {
  return harness_.runtime().active_scene_name();
}

std::vector<std::string> GameRun::scenes() const {
  return harness_.texts("scene", "name");
}

double GameRun::loaded_at(std::string_view scene) const {
  double t = -1.0;
  for (const engine::TraceEvent& e : harness_.events("scene")) {
    if (e.text("name") == scene) t = e.t_sec;
  }
  return t;
}

std::vector<AdCall> GameRun::ad_calls() const {
  std::vector<AdCall> out;
  for (const engine::TraceEvent& e : harness_.events("ad")) {
    const std::string network = e.text("network");
    out.push_back({e.t_sec, network.empty() ? e.text("call") : e.text("call") + " " + network});
  }
  return out;
}

std::vector<AdCall> GameRun::interstitial_calls() const {
  std::vector<AdCall> out;
  for (const AdCall& c : ad_calls()) {
    if (c.call.starts_with("interstitial.")) out.push_back(c);
  }
  return out;
}

int GameRun::count_objects(std::string_view name) {
  const auto all = harness_.runtime().all_objects();
  return static_cast<int>(std::count_if(
      all.begin(), all.end(), [&](const engine::Object* o) { return o->name() == name; }));
}

bool GameRun::logged(std::string_view text) const {
  const auto lines = harness_.texts("log", "text");
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void GameRun::enter_theme_selection() {
  start();
  if (harness_.prefs().get_int("Con") != 1) run("tap \"AcceptBtn\"\nwait 0.3\n");
  run("tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");
}

void GameRun::pick_theme(int theme) {
  // The cards work once the panel is in: 0.5 s of rest and a 2 s glide.
  run(fmt::format("wait 2.6\ntap \"Theme{}\"\nuntil-scene LoadingScene 1\n", theme));
}

void GameRun::play_batter() {
  if (harness_.prefs().get_int("PageMove") == 0) {
    // The card's six lines are written by 11.5 s; the kitchen is back 4.3 s after the cross.
    run("wait 11.6\ntap \"Cross\"\nwait 4.5\n");
  } else {
    run("wait 1.1\n");
  }
  run(kBatterRecipe);
  run("until-scene 1.ColorMixing 1\n");
}

void GameRun::play_unicorn_batter() {
  if (harness_.prefs().get_int("PageMove") == 0) {
    // The card's six lines are written by 11.5 s; the bowl and then the milk have hopped in
    // 6.3 s after the cross.
    run("wait 11.6\ntap \"Cross\"\nwait 6.5\n");
  } else {
    run("wait 2.1\n");
  }
  run(kUnicornBatterRecipe);
  run("until-scene 1.UnicornColor 1\n");
}

void GameRun::play_unicorn_colour(int colour) {
  // The buttons work once the panel is in (0.5 s + 2 s); the bottle hops up in 1 s; the pour
  // takes 4 s and the mixer hops in for 1 s; the mixing is 6 s of holding; the camera has closed
  // in and Next is in 2 s later.
  run(
      fmt::format("wait 2.6\ntap \"Colour{}\"\nwait 1.1\ntap \"ColorBot\"\nwait 5.2\n"
                  "hold \"MixerColorUnicorn\" 6.5\nwait 2.2\ntap \"Next\"\n",
                  colour));
}

void GameRun::play_unicorn_mould() {
  // The mould and the bottle are in by 2 s; the pour takes 5.5 s, the hop into the freezer 3.5 s,
  // the freezing 5 s, the turning out 0.3 s and Next 1 s.
  run("wait 2.2\ndrag \"Color1\" \"mold\" 0.4\nwait 5.5\n"
      "tap \"mold\"\nwait 3.6\ntap \"freezer\"\nwait 5.2\n"
      "tap \"mold\"\nwait 1.4\ntap \"Next\"\n");
}

void GameRun::play_colour(int colour) {
  // The buttons work once the panel is in (0.5 s + 2 s); the bottle hops up in 1 s; the pour
  // takes 3.5 s and the blender hops in for 1 s; the blend is 6 s of holding.
  run(
      fmt::format("wait 2.6\ntap \"Colour{}\"\nwait 1.6\n"
                  "drag \"ColorBot\" \"Bowl\" 0.4\nwait 4.8\n"
                  "hold \"Blender\" 6.5\nwait 1.3\n"
                  "tap \"Next\"\n",
                  colour));
}

void GameRun::play_freezer() {
  // The bottle is in after 2 s; the pour, the freezer's jump and the camera take 6.1 s; the bowl
  // hops in for 2.5 s; the freezing and Next's slide take 5 s.
  run("wait 2.2\ndrag \"ColorBot\" \"BowlLarge\" 0.4\nwait 6.4\n"
      "tap \"BowlLarge\"\nwait 2.7\ntap \"Freezer\"\nwait 5.2\ntap \"Next\"\n");
}

void GameRun::fill_scoop_cup() {
  // Next slides in over 1 s, half a second after the third scoop.
  run("wait 0.5\n");
  for (const char* to : {"0,-1.3", "-0.6,-1.1", "0.6,-1.4"}) {
    run(fmt::format("drag \"ScoopPicture\" {} 0.6\nwait 0.3\n", to));
  }
  run("wait 1.3\ntap \"Next\"\n");
}

void GameRun::play_machine() {
  // 259 held frames fill the cup; Next slides in over 1 s.
  run("hold 0,-1 4.5\nwait 1.2\ntap \"Next\"\n");
}

void GameRun::play_mermaid_batter() {
  if (harness_.prefs().get_int("PageMove") == 0) {
    // The card's four lines are written by 9.5 s; the kitchen is in place 7.3 s after the cross.
    run("wait 9.6\ntap \"Cross\"\nwait 7.4\n");
  } else {
    run("wait 3.1\n");
  }
  run(kMermaidBatterRecipe);
  run("until-scene 1.ConeMaking 1\n");
}

void GameRun::bake_cone(int mould) {
  run(bake_cone_script(mould));
}

std::string mermaid_batter_script() {
  return std::string("wait 9.6\ntap \"Cross\"\nwait 7.4\n") + kMermaidBatterRecipe;
}

void GameRun::fill_mermaid_cone(int flavour) {
  run(fill_mermaid_cone_script(flavour));
}

std::string fill_mermaid_cone_script(int flavour) {
  // The flavours work once the panel is in (0.5 s + 2 s); the scoop is placed as the finger
  // lifts and Next slides in from 0.5 s to 1.5 s after.
  return fmt::format(
      "wait 2.6\ntap \"Flavour{}\"\nwait 0.5\ndrag \"ScoopPicture\" \"cone0\" 0.6\n"
      "wait 1.6\ntap \"Next\"\n",
      flavour);
}

std::string bake_cone_script(int mould) {
  // The moulds work once the panel is in (0.5 s + 2 s). The machine opens in 0.3 s and the bowl
  // slides in for 1 s; a pour takes 5 s to the bowl's return and the second 4 s to the machine
  // being ready; the bake takes 4.3 s and Next slides in for 1 s.
  return fmt::format(
      "wait 2.6\ntap \"Mould{}\"\nwait 1.2\ntap \"Machine\"\nwait 1.4\n"
      "drag \"Bowl\" \"Machine\" 0.4\nwait 5.2\ndrag \"Bowl\" \"Machine\" 0.4\nwait 4.2\n"
      "tap \"Machine\"\nwait 5.5\ntap \"Next\"\n",
      mould);
}

void GameRun::pick_cone(int cone) {
  // The choice hops the cone up, the camera closes in and Next slides in within 1.3 s.
  run(fmt::format("wait 2.6\ntap \"Cone{}\"\nwait 1.5\ntap \"Next\"\n", cone));
}

void GameRun::open_topping(int theme, bool panel_in) {
  start();
  run("wait 0.5\n");
  game::GameManager::Instance().set_theme(game::theme_for_button(theme));
  game::LoadingScene::SceneNumber = 3;
  rt().load_scene("Topping");
  run(panel_in ? "until-scene Topping 1\nwait 2.6\n" : "until-scene Topping 1\n");
}

void GameRun::finish_topping(const std::string& end_button) {
  // The tabs glide in for 2.5 s; Next slides in over 1 s after the third press; 0.2 s after
  // Next the end buttons are up, under the rating popup.
  run("wait 2.6\ntap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  if (harness_.runtime().find("RatePopup")) run("tap \"RateLaterBtn\"\nwait 0.4\n");
  run("tap \"" + end_button + "\"\n");
}

void reach_unicorn_colour(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(2);
  game.run("until-scene 0.UnicornMix 5\n");
  game.play_unicorn_batter();
}

// Every point of the world box -1 < x < 1, -1 < y < 1 (on a grid, edges just inside) lands on the
// ice cream's tap area, with no interface element over it.
void expect_ice_cream_free_to_tap(GameRun& game) {
  const engine::BoxCollider& tap = game.object("IceCream Tap").require<engine::BoxCollider>();
  for (float y = -0.99f; y <= 0.99f; y += 0.33f) {
    for (float x = -0.99f; x <= 0.99f; x += 0.33f) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(game.rt().physics().collider_at({x, y}), &tap);
      EXPECT_EQ(engine::ui_element_at(game.rt(), engine::world_to_screen_px(game.rt(), {x, y, 0})),
                nullptr);
    }
  }
}

}  // namespace e2e
