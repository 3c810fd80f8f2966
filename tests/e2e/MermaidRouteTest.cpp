// The mermaid route on the shipped content, from the title through the batter, the cone baked in
// the chosen mould and the flavour scooped onto it, through the loading screen to the toppings
// and eating; and the scoop scene's own edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

std::string sprite_of(GameRun& game, const std::string& path) {
  const engine::Object* o = game.rt().active_scene()->find_path(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->require<engine::SpriteRenderer>().sprite.name : "";
}

// From the title to the scoop scene, a cone of mould `mould` baked.
void reach_scoop_scene(GameRun& game, int mould) {
  game.enter_theme_selection();
  game.pick_theme(3);
  game.run("until-scene 0.Mixing1 5\n");
  game.play_mermaid_batter();
  game.bake_cone(mould);
  game.run("until-scene 2.MermaidFill 1\n");
}

TEST(MermaidRoute, FromTheTitleToTheLastBiteTheConeIsTheMouldBakedAndTheScoopTheFlavourChosen) {
  GameRun game(e2e::card_closed_before());
  game::GameManager::Instance().ColorVal = 2;  // a colour left from an earlier round
  reach_scoop_scene(game, 3);
  EXPECT_EQ(sprite_of(game, "cone0/Cone"), "mermaid_cone_3");
  EXPECT_EQ(sprite_of(game, "cone0/Cone/Front"), "mermaid_cone_front_3");

  // The flavour: its tub across the top, the hand, and this flavour's scoop to swipe.
  game.run("wait 2.6\ntap \"Flavour5\"\nwait 0.5\n");
  EXPECT_EQ(game::GameManager::Instance().ColorVal, 5);
  EXPECT_EQ(game.rt().find("Flavour0"), nullptr);
  EXPECT_EQ(game.object("ScoopPicture").require<engine::Image>().sprite.name, "flavour_tub_5");
  EXPECT_TRUE(game.object("Hand").require<engine::SpriteRenderer>().enabled());

  // One straight pull from the tub to the cone: one scoop of that flavour sits on it.
  game.run("drag \"ScoopPicture\" \"cone0\" 0.6\nwait 1.6\n");
  engine::Object& cone = game.object("cone0");
  ASSERT_EQ(cone.child_count(), 2);
  EXPECT_EQ(cone.child(1).require<engine::SpriteRenderer>().sprite.name, "scoop_5");
  EXPECT_NEAR(cone.child(1).position().x, 0.03f, 1e-3f);
  EXPECT_NEAR(cone.child(1).position().y, 1.33f, 1e-3f);
  EXPECT_EQ(game::GameManager::Instance().Value, 1);
  EXPECT_EQ(game.rt().find("Canvas"), nullptr);
  EXPECT_FALSE(game.object("Hand").require<engine::SpriteRenderer>().enabled());
  EXPECT_NEAR(game.object("Next").position().x, 2.53f, 1e-4f);

  // Through the loading screen to the toppings: the mermaid cone of mould 3, the flavour on it.
  game.run("tap \"Next\"\nuntil-scene LoadingScene 1\n");
  EXPECT_EQ(game::LoadingScene::SceneNumber, 3);
  game.run("until-scene Topping 5\n");
  engine::Object& ice_cream = *game.object("Ice Creams").find_child("Mermaid");
  EXPECT_TRUE(ice_cream.active_self());
  EXPECT_EQ(ice_cream.require<engine::SpriteRenderer>().sprite.name, "mermaid_cone_3");
  EXPECT_EQ(ice_cream.child(0).require<engine::SpriteRenderer>().sprite.name,
            "mermaid_cone_front_3");
  EXPECT_EQ(ice_cream.child(1).require<engine::SpriteRenderer>().sprite.name, "icecream_swirl_5");

  // Decorated, then eaten bite by bite.
  game.run(
      "wait 2.6\ntap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  if (game.rt().find("RatePopup")) game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  EXPECT_TRUE(game::GameManager::Instance().EatCheck);
  for (int i = 0; i < 5; ++i) game.run("tap " + std::to_string(-0.4 + 0.2 * i) + ",0.6\n");
  EXPECT_EQ(game.object("ContainerB").child_count(), 5);
  game.run("tap \"SelectionBtn\"\nuntil-scene 1.Selection 1\n");
}

TEST(MermaidRoute, TheFlavoursWaitForTheirPanelAndAScoopLetGoOffTheConeFallsAway) {
  GameRun game(e2e::card_closed_before());
  reach_scoop_scene(game, 0);
  // The buttons work only once the panel is in.
  game.run("wait 1.5\n");
  EXPECT_FALSE(game.object("Flavour1").require<engine::Button>().enabled());
  game.run("wait 1.1\ntap \"Flavour1\"\nwait 0.5\n");
  EXPECT_EQ(game::GameManager::Instance().ColorVal, 1);

  // Pulled down out of the tub but let go beside the cone: it falls and is gone, nothing counts.
  game.run("drag \"ScoopPicture\" -2.5,-2.5 0.6\nwait 1.8\n");
  EXPECT_EQ(game.object("cone0").child_count(), 1);
  EXPECT_EQ(game::GameManager::Instance().Value, 0);
  EXPECT_TRUE(game.rt().find("Canvas") != nullptr);
  // The next pull can still fill the cone.
  game.run("drag \"ScoopPicture\" \"cone0\" 0.6\nwait 1.6\n");
  EXPECT_EQ(game.object("cone0").child_count(), 2);
  EXPECT_EQ(game.object("cone0").child(1).require<engine::SpriteRenderer>().sprite.name, "scoop_1");
}

}  // namespace
