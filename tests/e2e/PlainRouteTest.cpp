// The plain route on the shipped content, from the title through the batter, the colour, the
// soft-serve machine, the cone choice and the filled cone to the toppings; and the colour and
// machine scenes' own edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

constexpr double kFrameSec = 1.0 / 60.0;

std::string sprite_of(GameRun& game, const std::string& path) {
  const engine::Object* o = game.rt().active_scene()->find_path(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->require<engine::SpriteRenderer>().sprite.name : "";
}

// The sorting order the object's sprite is drawn at.
int order_of(GameRun& game, const std::string& path) {
  const engine::Object* o = game.rt().active_scene()->find_path(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->require<engine::SpriteRenderer>().sorting_order : 0;
}

std::string mask_of(GameRun& game, const std::string& path) {
  const engine::Object* o = game.rt().active_scene()->find_path(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->require<engine::SpriteMask>().sprite.name : "";
}

// From the title to the colour scene of the plain route, the batter made.
void reach_colour_scene(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\n");
  game.play_batter();
}

TEST(PlainRoute, FromTheTitleToTheToppingsTheFilledConeIsTheOneTheChildMade) {
  GameRun game(e2e::card_closed_before());
  reach_colour_scene(game);

  game.play_colour(2);
  game.run("until-scene 1.HandleMachine 1\n");
  EXPECT_EQ(game::GameManager::Instance().ColorVal, 2);
  // The machine fills the cup with the chosen colour, and its window shows the batter in it.
  EXPECT_EQ(sprite_of(game, "Cup/Fill/Ice Cream"), "softserve_fill_2");
  EXPECT_EQ(sprite_of(game, "Machine/Window"), "machine_window_2");
  EXPECT_GT(order_of(game, "Machine/Window"), order_of(game, "Machine"));
  game.play_machine();
  game.run("until-scene 2.ConeSelection 1\n");
  game.pick_cone(3);
  game.run("until-scene 3.ConeFill 1\n");
  EXPECT_EQ(game::GameManager::Instance().ConeVal, 3);

  // The cone, its front, the swirl, the spare cone, the mixture and the sign: all the child's.
  EXPECT_EQ(sprite_of(game, "Cone"), "cone_3");
  EXPECT_EQ(sprite_of(game, "Cone/Front"), "cone_front_3");
  EXPECT_EQ(sprite_of(game, "Cone/Ice Cream"), "icecream_swirl_2");
  EXPECT_EQ(sprite_of(game, "Holder/Cone1"), "cone_3");
  EXPECT_EQ(sprite_of(game, "Holder/Cone1/Front"), "cone_front_3");
  // The spare cone stands inside its holder: the basket's back behind it, its front wires over
  // the cone and the cone's rim.
  EXPECT_LT(order_of(game, "Holder"), order_of(game, "Holder/Cone1"));
  EXPECT_GT(order_of(game, "Holder/Front Wires"), order_of(game, "Holder/Cone1/Front"));
  EXPECT_EQ(sprite_of(game, "Holder/Front Wires"), "cone_holder_front");
  EXPECT_EQ(sprite_of(game, "Bowl/Top"), "mixture_2");
  EXPECT_EQ(sprite_of(game, "Parlour/Sign"), "cone_3");
  EXPECT_EQ(sprite_of(game, "Parlour/Sign/Top"), "icecream_swirl_2");
  EXPECT_EQ(mask_of(game, "Cone/Ice Cream/Swirl Shape"), "icecream_swirl_2");
  EXPECT_EQ(mask_of(game, "Cone/Cone Shape"), "cone_3");

  // Through the loading screen with destination 3, the second advertiser's interstitial at 2 s.
  game.run("wait 0.5\ntap \"Next\"\nuntil-scene LoadingScene 1\n");
  const double second_loading = game.loaded_at("LoadingScene");
  EXPECT_EQ(game::LoadingScene::SceneNumber, 3);
  game.run("until-scene Topping 5\n");
  const auto interstitials = game.interstitial_calls();
  ASSERT_GE(interstitials.size(), 3u);
  EXPECT_EQ(interstitials[2].call, "interstitial.show Vendo");
  EXPECT_NEAR(interstitials[2].t_sec - second_loading, 2.0, kFrameSec);
  EXPECT_EQ(game.scenes(),
            (std::vector<std::string>{"0.Main", "1.Selection", "LoadingScene", "0.Mixing",
                                      "1.ColorMixing", "1.HandleMachine", "2.ConeSelection",
                                      "3.ConeFill", "LoadingScene", "Topping"}));
}

TEST(PlainRoute, TheColourButtonsDoNothingUntilThePanelIsInAndTheChoiceDressesTheBottle) {
  GameRun game(e2e::card_closed_before());
  reach_colour_scene(game);
  EXPECT_EQ(game::GameManager::Instance().ColorVal, 0);
  game.run("wait 1.5\ntap \"Colour4\"\nwait 0.5\n");
  EXPECT_EQ(game::GameManager::Instance().ColorVal, 0);
  EXPECT_EQ(sprite_of(game, "ColorBot"), "colour_bottle_0");
  game.run("wait 0.7\ntap \"Colour4\"\nwait 1.6\n");
  EXPECT_EQ(game::GameManager::Instance().ColorVal, 4);
  EXPECT_EQ(sprite_of(game, "ColorBot"), "colour_bottle_4");
  EXPECT_EQ(sprite_of(game, "Bowl/Drop"), "colour_drop_4");
  // The panel is gone, so no second colour can be chosen; the camera has closed in.
  EXPECT_EQ(game.rt().find("Colour1"), nullptr);
  EXPECT_NEAR(game.object("Main Camera").require<engine::Camera>().zoom, 1.325f, 1e-4f);
}

TEST(PlainRoute, ABottlePouredBeforeAnyChoicePoursColourZeroAndStillBlendsToTheEnd) {
  GameRun game(e2e::card_closed_before());
  reach_colour_scene(game);
  game.run("wait 1.0\ndrag \"ColorBot\" \"Bowl\" 0.4\nwait 1.0\n");
  EXPECT_TRUE(game.object("ColorBot").child(0).require<engine::ParticleEmitter>().is_emitting());
  EXPECT_FALSE(game.object("ColorBot").child(2).require<engine::ParticleEmitter>().is_emitting());
  game.run("wait 3.8\nhold \"Blender\" 6.5\nwait 1.3\n");
  EXPECT_EQ(game.rt().find("Blender"), nullptr);
  EXPECT_NEAR(game.object("Next").position().x, 1.8f, 1e-4f);
  game.run("tap \"Next\"\nuntil-scene 1.HandleMachine 1\n");
}

TEST(PlainRoute, TheMachineFillsOnlyWhileHeldAndKeepsItsLevelBetweenPresses) {
  GameRun game(e2e::card_closed_before());
  reach_colour_scene(game);
  game.play_colour(1);
  game.run("until-scene 1.HandleMachine 1\n");
  engine::Object& mask = game.object("Mask");
  game.run("hold 2,3 2\nwait 1\n");
  const float level = mask.local_position().y;
  EXPECT_GT(level, 1.0f);
  EXPECT_LT(level, 2.58f);
  // Let go: the lamp dims, the flow stops, the level stays.
  EXPECT_NEAR(game.object("Lamp").require<engine::SpriteRenderer>().alpha(), 0.7f, 1e-4f);
  EXPECT_FALSE(game.object("Flow 1").require<engine::ParticleEmitter>().is_emitting());
  EXPECT_EQ(sprite_of(game, "Handle"), "machine_handle_up");
  // Held again, anywhere, it goes on from there to full and Next comes.
  game.run("hold -2,-4 2.5\nwait 1.2\n");
  EXPECT_NEAR(game.object("Next").position().x, 2.47f, 1e-4f);
  game.run("tap \"Next\"\nuntil-scene 2.ConeSelection 1\n");
}

}  // namespace
