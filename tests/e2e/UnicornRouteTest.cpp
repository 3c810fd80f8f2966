// The unicorn theme from the title to eating on the shipped content: batter, colour, the mould
// frozen and turned out, the unicorn cone, the loading screen and the toppings, with the chosen
// colour on the turned-out unicorn, in the cone choice and on the ice cream being eaten.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

std::string sprite_of(GameRun& game, const std::string& path) {
  engine::Object* o = game.rt().find(path.substr(0, path.find('/')));
  if (o && path.find('/') != std::string::npos) o = o->find_path(path.substr(path.find('/') + 1));
  return o ? o->require<engine::SpriteRenderer>().sprite.name : "(none)";
}

TEST(UnicornRoute, FromTheTitleToEatingTheChosenColourIsTheOneShownAllTheWay) {
  // A first run: the recipe card shows in the batter scene.
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(2);
  game.run("until-scene 0.UnicornMix 5\n");
  game.play_unicorn_batter();
  game.play_unicorn_colour(3);
  game.run("until-scene 2.UnicornMold 1\n");
  game.run(
      "wait 2.2\ndrag \"Color1\" \"mold\" 0.4\nwait 5.5\n"
      "tap \"mold\"\nwait 3.6\ntap \"freezer\"\nwait 5.2\ntap \"mold\"\nwait 1.4\n");
  EXPECT_EQ(sprite_of(game, "Shape"), "unicorn_shape_3");
  game.run("tap \"Next\"\n");

  // The cone choice shows the unicorn ice cream in its colour and offers the unicorn cones.
  game.run("until-scene 2.ConeSelection 1\n");
  EXPECT_EQ(sprite_of(game, "Unicorn Ice Cream"), "unicorn_shape_3");
  game.run("wait 2.6\ntap \"UnicornCone4\"\nwait 1.5\ntap \"Next\"\nuntil-scene LoadingScene 1\n");
  EXPECT_EQ(game::LoadingScene::SceneNumber, 3);
  game.run("until-scene Topping 5\n");
  EXPECT_EQ(game::GameManager::Instance().ConeVal, 4);

  // The toppings: the unicorn cone chosen, with the ice cream of the chosen colour on it, eaten.
  EXPECT_EQ(sprite_of(game, "Ice Creams/Unicorn"), "unicorn_cone_4");
  EXPECT_EQ(game.object("Ice Creams")
                .find_path("Unicorn")
                ->child(1)
                .require<engine::SpriteRenderer>()
                .sprite.name,
            "icecream_swirl_3");
  game.run(
      "wait 2.6\ntap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  if (game.rt().find("RatePopup")) game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  ASSERT_TRUE(game::GameManager::Instance().EatCheck);
  const auto sounds_before = game.h().texts("sound", "object").size();
  for (int i = 0; i < 5; ++i)
    game.run("tap " + std::to_string(-0.4 + 0.2 * i) + ",0.6\nwait 0.2\n");
  const auto sounds = game.h().texts("sound", "object");
  EXPECT_EQ(std::count(sounds.begin() + static_cast<long>(sounds_before), sounds.end(), "EatSound"),
            5);
  game.run("tap \"HomeBtn\"\nuntil-scene 0.Main 1\n");
  EXPECT_EQ(game.scenes(),
            (std::vector<std::string>{"0.Main", "1.Selection", "LoadingScene", "0.UnicornMix",
                                      "1.UnicornColor", "2.UnicornMold", "2.ConeSelection",
                                      "LoadingScene", "Topping", "0.Main"}));
}

}  // namespace
