// The scoop route on the shipped content: the big bowl poured, frozen in the freezer and swiped
// into the cup, scoop by scoop, on to the toppings and eating; and the count of scoops starting
// afresh on a later visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/state/GameManager.h"
#include "game/shell/LoadingScene.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

constexpr int kLemon = 3;

std::string sprite_of(GameRun& game, const std::string& path) {
  const engine::Object* o = game.rt().active_scene()->find_path(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->require<engine::SpriteRenderer>().sprite.name : "";
}

// How often a sound has started since the scene now shown was loaded.
int times_played(GameRun& game, const std::string& sound) {
  const double since = game.loaded_at(game.scene());
  int n = 0;
  for (const engine::TraceEvent& e : game.h().events("sound")) {
    n += e.t_sec >= since && e.text("object") == sound ? 1 : 0;
  }
  return n;
}

// Whether the object's middle is in the camera's view.
bool on_screen(GameRun& game, const engine::Object& object) {
  const engine::Camera& cam = *engine::Camera::main(game.rt());
  const engine::Vec2 half{cam.view_size().x / 2, cam.view_size().y / 2};
  const engine::Vec3 p = object.position();
  return std::abs(p.x - cam.centre().x) < half.x && std::abs(p.y - cam.centre().y) < half.y;
}

// The scoops the child has made (the template, out of sight, not counted).
std::vector<engine::Object*> scoops(GameRun& game) {
  std::vector<engine::Object*> found;
  for (engine::Object* o : game.rt().all_objects()) {
    if (o->name() == "Scoop" && o != game.rt().active_scene()->find_path("Scoop")) {
      found.push_back(o);
    }
  }
  return found;
}

void reach_freezer(GameRun& game, int colour) {
  game.enter_theme_selection();
  game.pick_theme(1);
  game.run("until-scene 0.Mixing 5\n");
  game.play_batter();
  game.play_colour(colour);
  game.run("until-scene 0.ScopeFill 1\n");
}

TEST(ScoopRoute, FromTheTitleToEatingTheBowlIsFrozenAndThreeScoopsAreSwipedIntoTheCup) {
  GameRun game(e2e::card_closed_before());
  reach_freezer(game, kLemon);

  // The lemon bottle waits on the shelf by the lemon batter; the hint shows the way.
  game.run("wait 2.2\n");
  EXPECT_EQ(sprite_of(game, "Bottles/Lemon/ColorBot"), "colour_bottle_3");
  EXPECT_EQ(game.object("ColorBot").parent()->name(), "Lemon");
  EXPECT_EQ(sprite_of(game, "Stage/BowlLarge/Mixture"), "bowl_mix_3");
  EXPECT_TRUE(game.object("Hand").require<engine::SpriteRenderer>().enabled());

  // The pour: the stream comes out of the mouth with its sound, the cream rises in lemon.
  game.run("drag \"ColorBot\" \"BowlLarge\" 0.4\nwait 2\n");
  EXPECT_EQ(times_played(game, "Drops"), 1);
  EXPECT_FALSE(game.object("Hand").require<engine::SpriteRenderer>().enabled());
  EXPECT_EQ(sprite_of(game, "Stage/BowlLarge/Downcream"), "bowl_cream_3");
  // A tap on the bowl while it fills does nothing.
  game.run("tap \"BowlLarge\"\nwait 4.4\n");
  EXPECT_TRUE(on_screen(game, game.object("Freezer")));
  EXPECT_EQ(times_played(game, "Amazing"), 1);
  EXPECT_EQ(times_played(game, "Hum"), 0);
  EXPECT_NEAR(game.object("Downcream").require<engine::SpriteRenderer>().alpha(), 1.0f, 1e-4f);
  EXPECT_TRUE(game.object("Hand").require<engine::SpriteRenderer>().enabled());

  // Into the freezer, frozen in the snow, and out: the bowl now holds a dome of lemon ice cream.
  game.run("tap \"BowlLarge\"\nwait 2.7\n");
  EXPECT_TRUE(game.object("Hand1").require<engine::SpriteRenderer>().enabled());
  game.run("tap \"Freezer\"\nwait 1\n");
  EXPECT_EQ(times_played(game, "Hum"), 1);
  EXPECT_TRUE(game.object("Snow").active());
  game.run("wait 4.2\n");
  EXPECT_EQ(times_played(game, "Ding"), 1);
  EXPECT_EQ(sprite_of(game, "Stage/BowlLarge/Mixture"), "bowl_frozen_3");
  EXPECT_EQ(sprite_of(game, "Freezer/FreezerDoor"), "freezer_door_frosted");
  EXPECT_TRUE(on_screen(game, game.object("BowlLarge")));
  EXPECT_TRUE(on_screen(game, game.object("Next")));
  game.run("tap \"Next\"\nuntil-scene 1.ScopeFill 1\nwait 0.5\n");

  // The tub and the scoops are lemon; nothing is counted yet and Next waits out of sight.
  game::GameManager& gm = game::GameManager::Instance();
  EXPECT_EQ(gm.Value, 0);
  EXPECT_EQ(game.object("ScoopPicture").require<engine::Image>().sprite.name, "scoop_tray_3");
  EXPECT_EQ(game.object("ScoopPicture 2").require<engine::Image>().sprite.name, "scoop_tray_3");
  engine::Object& next = game.object("Next");

  // A scoop let go beside the cup falls away and is gone.
  game.run("drag \"ScoopPicture\" 2,-3 0.6\nwait 0.1\n");
  ASSERT_EQ(scoops(game).size(), 1u);
  game.run("wait 1.5\n");
  EXPECT_TRUE(scoops(game).empty());
  EXPECT_EQ(gm.Value, 0);

  // Three into the cup; Next and the praise come with the third only.
  const std::vector<const char*> spots{"0,-1.3", "-0.6,-1.1", "0.6,-1.4"};
  for (int i = 0; i < 3; ++i) {
    game.run(std::string("drag \"ScoopPicture\" ") + spots[i] + " 0.6\nwait 0.3\n");
    EXPECT_EQ(gm.Value, i + 1);
    EXPECT_EQ(times_played(game, "Amazing"), i == 2 ? 1 : 0);
    game.run("wait 1.3\n");
    EXPECT_EQ(on_screen(game, next), i == 2) << "after scoop " << i + 1;
  }
  const std::vector<engine::Object*> in_cup = scoops(game);
  ASSERT_EQ(in_cup.size(), 3u);
  for (const engine::Object* scoop : in_cup) {
    const auto& sprite = scoop->require<engine::SpriteRenderer>();
    EXPECT_EQ(sprite.sprite.name, "scoop_3");
    EXPECT_TRUE(sprite.enabled());
    EXPECT_EQ(sprite.mask_interaction, engine::MaskInteraction::VisibleOutsideMask);
    EXPECT_GE(scoop->position().x, -0.83f);
    EXPECT_LE(scoop->position().x, 0.96f);
    EXPECT_GE(scoop->position().y, -1.5f);
    EXPECT_LE(scoop->position().y, -0.93f);
  }
  EXPECT_FALSE(game.object("Hand").require<engine::SpriteRenderer>().enabled());

  // The full tub makes no more; scrolled along, the second tub adds one more to the count.
  game.run("drag \"ScoopPicture\" 0,-1.3 0.6\nwait 0.1\n");
  EXPECT_EQ(scoops(game).size(), 3u);
  game.run("drag 2.9,2.3 -2.9,2.3 0.5\nwait 0.1\ndrag 2.9,2.3 -2.9,2.3 0.5\nwait 0.1\n");
  EXPECT_NEAR(game.object("Panel1").require<engine::ScrollView>().horizontal_normalized_position(),
              1.0f, 1e-4f);
  game.run("drag \"ScoopPicture 2\" 0.2,-1.2 0.6\nwait 0.3\n");
  EXPECT_EQ(scoops(game).size(), 4u);
  EXPECT_EQ(gm.Value, 4);
  EXPECT_EQ(times_played(game, "Amazing"), 1);

  // Through the loading screen to the toppings, then eating.
  game.run("tap \"Next\"\nuntil-scene LoadingScene 1\n");
  EXPECT_EQ(game::LoadingScene::SceneNumber, 3);
  game.run("until-scene Topping 5\n");
  EXPECT_TRUE(game.object("Backgrounds").find_child("Scoop")->active_self());
  game.run(
      "wait 2.6\ntap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  if (game.rt().find("RatePopup")) game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  EXPECT_TRUE(gm.EatCheck);
  game.run("tap 0,0.6\nwait 0.2\n");
  EXPECT_EQ(game.object("ContainerB").child_count(), 1);
  EXPECT_EQ(game.scenes(), (std::vector<std::string>{"0.Main", "1.Selection", "LoadingScene",
                                                     "0.Mixing", "1.ColorMixing", "0.ScopeFill",
                                                     "1.ScopeFill", "LoadingScene", "Topping"}));
}

TEST(ScoopRoute, ALaterVisitInTheSameRunCountsItsScoopsFromZeroAgain) {
  GameRun game(e2e::card_closed_before());
  reach_freezer(game, 0);
  game.play_freezer();
  game.run("until-scene 1.ScopeFill 1\n");
  game.fill_scoop_cup();
  game.run("until-scene Topping 6\n");
  game.finish_topping("SelectionBtn");
  game.run("until-scene 1.Selection 1\n");
  EXPECT_EQ(game::GameManager::Instance().Value, 0);

  game.pick_theme(1);
  game.run("until-scene 0.Mixing 5\n");
  game.play_batter();
  game.play_colour(5);
  game.run("until-scene 0.ScopeFill 1\n");
  game.play_freezer();
  game.run("until-scene 1.ScopeFill 1\nwait 0.5\n");
  const int praise_before = times_played(game, "Amazing");
  game.run(
      "drag \"ScoopPicture\" 0,-1.3 0.6\nwait 0.3\ndrag \"ScoopPicture\" 0.5,-1.2 0.6\n"
      "wait 1.6\n");
  EXPECT_EQ(game::GameManager::Instance().Value, 2);
  EXPECT_FALSE(on_screen(game, game.object("Next")));
  EXPECT_EQ(times_played(game, "Amazing"), praise_before);
  game.run("drag \"ScoopPicture\" -0.5,-1.2 0.6\nwait 1.6\n");
  EXPECT_TRUE(on_screen(game, game.object("Next")));
  EXPECT_EQ(scoops(game).size(), 3u);
  EXPECT_EQ(scoops(game)[0]->require<engine::SpriteRenderer>().sprite.name, "scoop_5");
}

}  // namespace
