// Every theme's route through the shipped scenes, from the title to the toppings and back, with
// each stage's Next button: the build order, the by-name steps and both loading screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

constexpr double kFrameSec = 1.0 / 60.0;

struct Route {
  const char* name;
  int theme;
  // The stages between the first loading screen and the second, in order.
  std::vector<std::string> stages;
  // The topping scene's end button taken, and where it leads.
  const char* end_button;
  const char* end_scene;
  // The topping scene's background and ice cream for the theme (objects of that name).
  const char* topping_background;
};

std::ostream& operator<<(std::ostream& out, const Route& r) {
  return out << r.name;
}

std::vector<std::string> full_route(const Route& r) {
  std::vector<std::string> scenes{"0.Main", "1.Selection", "LoadingScene"};
  scenes.insert(scenes.end(), r.stages.begin(), r.stages.end());
  for (const char* s : {"LoadingScene", "Topping", r.end_scene}) scenes.emplace_back(s);
  return scenes;
}

class Routes : public ::testing::TestWithParam<Route> {};

TEST_P(Routes, WalkFromTheTitleToTheToppingsAndBackWithTheNextButtons) {
  const Route& r = GetParam();
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(r.theme);

  for (const std::string& stage : r.stages) {
    game.run("until-scene " + stage + " 5\n");
    ASSERT_EQ(game.scene(), stage);
    // Every stage is played for real; its dressing is checked with the scene itself.
    if (stage == "0.Mixing") {
      game.play_batter();
    } else if (stage == "0.UnicornMix") {
      game.play_unicorn_batter();
    } else if (stage == "1.UnicornColor") {
      game.play_unicorn_colour(0);
    } else if (stage == "2.UnicornMold") {
      game.play_unicorn_mould();
    } else if (stage == "1.ColorMixing") {
      game.play_colour(0);
    } else if (stage == "1.HandleMachine") {
      game.play_machine();
    } else if (stage == "2.ConeSelection") {
      if (r.theme == 2) {
        game.run("wait 2.6\ntap \"UnicornCone0\"\nwait 1.5\ntap \"Next\"\n");
      } else {
        game.pick_cone(0);
      }
    } else if (stage == "0.Mixing1") {
      game.play_mermaid_batter();
    } else if (stage == "1.ConeMaking") {
      game.bake_cone(0);
    } else if (stage == "2.MermaidFill") {
      game.fill_mermaid_cone(0);
    } else if (stage == "0.ScopeFill") {
      game.play_freezer();
    } else if (stage == "1.ScopeFill") {
      game.fill_scoop_cup();
    } else if (stage == "3.ConeFill") {
      game.run("wait 0.3\ntap \"Next\"\n");
    } else {
      ADD_FAILURE() << "the walk does not know how to play " << stage;
    }
  }
  const double second_loading = game.h().events("scene").back().t_sec;
  game.run("until-scene Topping 5\n");
  // The toppings show the theme's own background and ice cream.
  EXPECT_TRUE(game.object("Backgrounds").find_child(r.topping_background)->active_self());
  EXPECT_TRUE(game.object("Ice Creams").find_child(r.topping_background)->active_self());
  game.run("wait 2.6\n");
  e2e::expect_ice_cream_free_to_tap(game);

  // Through the loading screen with destination 3: the second advertiser's interstitial at 2 s,
  // and the banner, up since the selection, goes in the toppings.
  EXPECT_EQ(game::LoadingScene::SceneNumber, 3);
  const auto interstitials = game.interstitial_calls();
  ASSERT_EQ(interstitials.size(), 4u);
  EXPECT_EQ(interstitials[0].call, "interstitial.show Google");
  EXPECT_EQ(interstitials[2].call, "interstitial.show Vendo");
  EXPECT_NEAR(interstitials[2].t_sec - second_loading, 2.0, kFrameSec);
  EXPECT_NEAR(game.loaded_at("Topping") - second_loading, 4.2, kFrameSec);
  const auto calls = game.ad_calls();
  const double topping = game.loaded_at("Topping");
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const e2e::AdCall& c) {
    return c.call == "banner.hide Google" && c.t_sec >= topping - kFrameSec;
  }));
  EXPECT_EQ(game::LoadingScene::loadNumber, 2);

  game.finish_topping(r.end_button);
  game.run(std::string("until-scene ") + r.end_scene + " 1\n");
  EXPECT_EQ(game.scenes(), full_route(r));
}

INSTANTIATE_TEST_SUITE_P(
    GameRoutes, Routes,
    ::testing::Values(Route{"plain",
                            0,
                            {"0.Mixing", "1.ColorMixing", "1.HandleMachine", "2.ConeSelection",
                             "3.ConeFill"},
                            "HomeBtn",
                            "0.Main",
                            "Plain"},
                      Route{"scoop",
                            1,
                            {"0.Mixing", "1.ColorMixing", "0.ScopeFill", "1.ScopeFill"},
                            "SelectionBtn",
                            "1.Selection",
                            "Scoop"},
                      Route{"unicorn",
                            2,
                            {"0.UnicornMix", "1.UnicornColor", "2.UnicornMold", "2.ConeSelection"},
                            "HomeBtn",
                            "0.Main",
                            "Unicorn"},
                      Route{"mermaid",
                            3,
                            {"0.Mixing1", "1.ConeMaking", "2.MermaidFill"},
                            "SelectionBtn",
                            "1.Selection",
                            "Mermaid"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GameRoutes, RoundAgainFromTheToppingsOnlyTheNewThemeIsSetAndItsRouteIsTaken) {
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(1);
  game.run("until-scene 0.Mixing 5\n");
  game.play_batter();
  game.play_colour(0);
  game.run("until-scene 0.ScopeFill 1\n");
  game.play_freezer();
  game.run("until-scene 1.ScopeFill 1\n");
  game.fill_scoop_cup();
  game.run("until-scene Topping 5\n");
  game.finish_topping("SelectionBtn");
  game.run("until-scene 1.Selection 1\n");
  game.pick_theme(0);
  const game::GameManager& gm = game::GameManager::Instance();
  EXPECT_TRUE(gm.NormalIcebool);
  EXPECT_FALSE(gm.Scopebool || gm.Unicornbool || gm.mermaidbool);

  // The colour scene now sends the plain route on by build order, not to the scoop freezer.
  game.run("until-scene 0.Mixing 5\n");
  game.play_batter();
  game.play_colour(0);
  game.run("wait 0.2\n");
  EXPECT_EQ(game.scene(), "1.HandleMachine");
}

}  // namespace
