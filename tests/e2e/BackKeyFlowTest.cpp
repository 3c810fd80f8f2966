// The back key through the shipped scenes: the title's exit popup, the selection back to the
// title, every other scene back to the selection, and a key held across a scene change.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/shell/LoadingScene.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

struct BackCase {
  const char* name;
  // Script from the theme selection to the scene the key is pressed in; empty: the title.
  // Every scene loaded, the last one after the key.
  std::string reach;
  std::vector<std::string> scenes;
};

std::ostream& operator<<(std::ostream& out, const BackCase& c) {
  return out << c.name;
}

class BackKeyIn : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyIn, GoesWhereTheSceneSays) {
  const BackCase& c = GetParam();
  GameRun game(e2e::returning_player());
  if (!c.reach.empty()) {
    game.enter_theme_selection();
    game.run(c.reach);
  } else {
    game.start();
  }

  game.run("back 0\nwait 0.3\n");

  EXPECT_EQ(game.scenes(), c.scenes);
}

INSTANTIATE_TEST_SUITE_P(
    GameBackKey, BackKeyIn,
    ::testing::Values(
        // Only the exit popup answers on the title.
        BackCase{"Title", "", {"0.Main"}},
        BackCase{"Selection", "wait 0.5\n", {"0.Main", "1.Selection", "0.Main"}},
        BackCase{"Stage",
                 "wait 2.6\ntap \"Theme1\"\nuntil-scene 0.Mixing 5\nwait 1\n",
                 {"0.Main", "1.Selection", "LoadingScene", "0.Mixing", "1.Selection"}},
        BackCase{"Topping",
                 "wait 2.6\ntap \"Theme3\"\nuntil-scene 0.Mixing1 5\n" +
                     e2e::mermaid_batter_script() + "until-scene 1.ConeMaking 1\n" +
                     e2e::bake_cone_script(0) + "until-scene 2.MermaidFill 1\n" +
                     e2e::fill_mermaid_cone_script(0) + "until-scene Topping 5\n",
                 {"0.Main", "1.Selection", "LoadingScene", "0.Mixing1", "1.ConeMaking",
                  "2.MermaidFill", "LoadingScene", "Topping", "1.Selection"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GameBackKey, OnTheLoadingScreenBeforeTheAdvertItLeavesWithoutOneAndTheMusicStaysPaused) {
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(0);

  game.run("wait 1.5\nback 0\nuntil-scene 1.Selection 1\nwait 4\n");
  EXPECT_EQ(game.scenes(),
            (std::vector<std::string>{"0.Main", "1.Selection", "LoadingScene", "1.Selection"}));
  EXPECT_TRUE(game.interstitial_calls().empty());
  EXPECT_EQ(game::LoadingScene::loadNumber, 0);
  EXPECT_FALSE(game.music().is_playing());

  // The title starts it again.
  game.run("back 0\nuntil-scene 0.Main 1\n");
  EXPECT_TRUE(game.music().is_playing());
  EXPECT_FLOAT_EQ(game.music().volume(), 1.0f);
}

// One press is one step back, however long the key is held and however short the press was.
struct PressCase {
  const char* name;
  // Feeds the press after the batter scene has opened.
  void (*press)(GameRun& game);
};

std::ostream& operator<<(std::ostream& out, const PressCase& c) {
  return out << c.name;
}

class OneBackPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(OneBackPress, OnAStageGoesToTheThemeSelectionAndNoFurther) {
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\nwait 0.5\n");

  GetParam().press(game);
  game.run("wait 1.5\n");

  const auto scenes = game.scenes();
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ((std::vector<std::string>(scenes.end() - 2, scenes.end())),
            (std::vector<std::string>{"0.Mixing", "1.Selection"}));
  // The theme selection works as ever: the next press goes to the title, whose exit popup stays
  // down until a press is made there.
  game.run("back 0\nwait 1.2\n");
  EXPECT_EQ(game.scene(), "0.Main");
  EXPECT_EQ(game.object("ExitPopup").local_scale().x, 0.0f);
  game.run("back 0\nwait 1.2\n");
  EXPECT_EQ(game.object("ExitPopup").local_scale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(GameBackKey, OneBackPress,
                         ::testing::Values(
                             // Held for longer than the scene change takes.
                             PressCase{"HeldLong", [](GameRun& game) { game.run("back 0.8\n"); }},
                             // Down and up again between two frames.
                             PressCase{"ShorterThanAFrame",
                                       [](GameRun& game) {
                                         game.rt().input().set_back_key(true);
                                         game.rt().input().set_back_key(false);
                                       }}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
