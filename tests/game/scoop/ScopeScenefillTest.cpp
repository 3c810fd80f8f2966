// The scoop route's big bowl and freezer in a scene built here: two colour bottles (each with
// ColorCol, its stream child and its drops), the big bowl with its batter and the rising cream,
// the freezer with its door and snow, the hint hands and Next. The child's colour is 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/colour/ColorCol.h"
#include "game/drag/Drag.h"
#include "game/scoop/ScopeScenefill.h"
#include "game/state/GameManager.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using game::ScopeScenefill;
using stage_test::add_sound;
using stage_test::add_sprite;
using stage_test::sprite_of;

constexpr int kColour = 1;

engine::PressButton& add_press(Object& object, ScopeScenefill& target, const char* op) {
  auto& press = object.add<engine::PressButton>();
  press.target = &target;
  press.press_down_action = op;
  press.set_enabled(false);
  return press;
}

void build_freezer_scene(engine::Scene& scene) {
  auto& cam = scene.create_object("Main Camera").add<engine::Camera>();
  Object& stage = scene.create_object("Stage");
  auto& fill = stage.add<ScopeScenefill>();

  Object& bowl = scene.create_object("BowlLarge", &stage);
  bowl.set_position({-6.0f, -2.0f, 0.0f});
  add_sprite(bowl, "big_bowl");
  auto& bowl_box = bowl.add<engine::BoxCollider>();
  bowl_box.size = {3.0f, 1.6f};
  bowl_box.is_trigger = true;
  add_press(bowl, fill, "Bowljump");
  Object& mixture = scene.create_object("Mixture", &bowl);
  add_sprite(mixture, "mixture_scene");
  Object& cream = scene.create_object("Downcream", &bowl);
  add_sprite(cream, "cream").set_alpha(0.0f);

  Object& freezer = scene.create_object("Freezer");
  freezer.set_position({8.0f, 1.88f, 0.0f});
  add_sprite(freezer, "freezer");
  auto& freezer_box = freezer.add<engine::BoxCollider>();
  freezer_box.size = {3.0f, 1.0f};
  freezer_box.offset = {0.0f, 1.4f};
  add_press(freezer, fill, "FreezerBtn");
  Object& door = scene.create_object("Door", &freezer);
  add_sprite(door, "door");
  Object& snow = scene.create_object("Snow", &freezer);
  snow.set_active(false);

  Object& bottles = scene.create_object("Bottles");
  bottles.set_position({6.0f, 2.4f, 0.0f});
  for (int i = 0; i < 2; ++i) {
    Object& holder = scene.create_object("Bottle " + std::to_string(i), &bottles);
    holder.set_active(false);
    Object& bottle = scene.create_object("ColorBot", &holder);
    add_sprite(bottle, "bottle_" + std::to_string(i));
    bottle.add<engine::BoxCollider>().size = {1.0f, 1.6f};
    bottle.add<game::Drag>();
    auto& pour = bottle.add<game::ColorCol>();
    pour.Cam = &cam;
    add_sprite(scene.create_object("Label", &bottle), "label");
    Object& stream = scene.create_object("Stream", &bottle);
    add_sprite(stream, "stream");
    Object& drops = scene.create_object("Drops " + std::to_string(i), &bottle);
    drops.add<engine::ParticleEmitter>().preset = stage_test::stream_preset();
    add_sound(drops);
    for (int c = 0; c < 2; ++c) pour.AllPart.push_back(&drops.require<engine::ParticleEmitter>());
    fill.Colors.push_back(&holder);
    fill.Mixtures.push_back({"mixture_" + std::to_string(i)});
    fill.Afterfreeze.push_back({"frozen_" + std::to_string(i)});
  }

  Object& hand = scene.create_object("Hand");
  add_sprite(hand, "hand");
  Object& hand1 = scene.create_object("Hand1");
  add_sprite(hand1, "hand").set_enabled(false);
  Object& next = scene.create_object("Next");
  next.set_position({6.0f, -3.5f, 0.0f});
  for (const char* name : {"Freezer Hum", "Freezer Door", "Freezer Ding"}) {
    fill.Ovensounds.push_back(&add_sound(scene.create_object(name)));
  }

  fill.MixtureObj = &mixture;
  fill.BowlLarge = &bowl;
  fill.FreezerDoor = &door;
  fill.DoorSp = {"door_frosted"};
  fill.Freezer = &freezer;
  fill.NextBtn = &next;
  fill.Hand = &hand;
  fill.Hand1 = &hand1;
  fill.Movingbj = {&bowl, &bottles};
  fill.PSTS = {{0.1f, -2.0f}, {-1.9f, 2.4f}};
  fill.Snow = &snow;
}

class FreezerScene : public testing::Test {
 protected:
  FreezerScene() : bench_("0.ScopeFill", build_freezer_scene) {
    stage_test::set_choices(kColour, 0, 0);
    bench_.open();
  }

  bool pressable(const char* name) {
    return bench_.object(name).require<engine::PressButton>().enabled();
  }
  bool shown(const char* name) {
    return bench_.object(name).require<engine::SpriteRenderer>().enabled();
  }
  // The bowl and the bottles in place, the bottle dragged onto the bowl, the pour to its end.
  void pour() { bench_.run("wait 2.1\ndrag \"ColorBot\" \"BowlLarge\" 0.4\nwait 7.5\n"); }

  stage_test::StageBench bench_;
};

TEST_F(FreezerScene, OnlyTheBottleOfTheChosenColourComesAndTheBowlHoldsThatColour) {
  bench_.run("wait 2.1\n");
  EXPECT_TRUE(bench_.object("Bottle 1").active());
  EXPECT_FALSE(bench_.rt().active_scene()->find_path("Bottles/Bottle 0")->active());
  EXPECT_EQ(sprite_of(bench_.object("Mixture")), "mixture_1");
  EXPECT_NEAR(bench_.object("BowlLarge").position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(bench_.object("Bottles").position().x, -1.9f, 1e-4f);
}

TEST_F(FreezerScene, TheBottlePoursSwaysAndGoesThenTheFreezerComesAndTheBowlWaitsForATap) {
  bench_.run("wait 2.1\ndrag \"ColorBot\" \"BowlLarge\" 0.4\nwait 1.0\n");
  Object& bottle = bench_.object("ColorBot");
  // Pouring: the hint is gone, the drops and their sound run, the stream slides out.
  EXPECT_FALSE(shown("Hand"));
  EXPECT_EQ(bottle.get<game::Drag>(), nullptr);
  EXPECT_TRUE(bench_.object("Drops 1").require<engine::ParticleEmitter>().is_emitting());
  EXPECT_TRUE(bench_.played("Drops 1"));
  EXPECT_NEAR(std::fmod(bottle.euler_angles().z + 360.0f, 360.0f), 280.0f, 1.0f);
  EXPECT_GT(bottle.child(1).local_position().x, 0.1f);
  // A tap on the bowl while it fills does nothing.
  bench_.run("tap \"BowlLarge\"\nwait 1.5\n");
  EXPECT_NEAR(bench_.object("BowlLarge").local_scale().x, 1.0f, 1e-4f);
  // The sway: the bottle goes back and forth over the bowl.
  float min_x = 10.0f;
  float max_x = -10.0f;
  for (int i = 0; i < 60; ++i) {
    bench_.run("wait 0.05\n");
    min_x = std::min(min_x, bottle.position().x);
    max_x = std::max(max_x, bottle.position().x);
  }
  EXPECT_LT(min_x, -1.0f);
  EXPECT_GT(max_x, -0.1f);
  bench_.run("wait 4.5\n");
  // Done: praise, the bottle gone, the cream up, the camera down and closer, the freezer in.
  EXPECT_TRUE(bench_.played("Amazing"));
  EXPECT_GT(bottle.position().x, 7.9f);
  EXPECT_NEAR(bench_.object("Downcream").require<engine::SpriteRenderer>().alpha(), 1.0f, 1e-4f);
  const auto& cam = bench_.object("Main Camera").require<engine::Camera>();
  EXPECT_NEAR(cam.zoom, 1.13f, 1e-4f);
  EXPECT_NEAR(bench_.object("Main Camera").position().y, -0.42f, 1e-4f);
  EXPECT_NEAR(bench_.object("Freezer").position().x, 0.24f, 1e-4f);
  EXPECT_NEAR(bench_.object("Freezer").position().y, 1.88f, 1e-4f);
  EXPECT_TRUE(shown("Hand"));
  EXPECT_TRUE(pressable("BowlLarge"));
  EXPECT_FALSE(pressable("Freezer"));
  EXPECT_EQ(bench_.errors(), 0);
}

TEST_F(FreezerScene, TheBowlHopsInTheFreezerFreezesItAndItComesOutFrozen) {
  pour();
  ASSERT_TRUE(pressable("BowlLarge"));
  bench_.run("tap \"BowlLarge\"\nwait 0.5\ntap \"BowlLarge\"\ntap \"Freezer\"\nwait 2.2\n");
  Object& bowl = bench_.object("BowlLarge");
  Object& door = bench_.object("Door");
  // In: small, in the freezer, the door shut on it; a second tap did not start it again.
  EXPECT_NEAR(bowl.position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(bowl.position().y, 1.38f, 1e-4f);
  EXPECT_NEAR(bowl.local_scale().x, 0.61373f, 1e-4f);
  EXPECT_NEAR(door.local_position().x, -0.05f, 1e-4f);
  EXPECT_FALSE(bench_.rt().active_scene()->find_path("Hand")->active());
  EXPECT_TRUE(shown("Hand1"));
  EXPECT_FALSE(pressable("BowlLarge"));
  EXPECT_FALSE(bench_.played("Freezer Hum"));
  ASSERT_TRUE(pressable("Freezer"));

  // Freezing: snow, the hum, the bowl shakes with the freezer; tapping again does nothing.
  bench_.run("tap \"Freezer\"\nwait 0.25\ntap \"Freezer\"\nwait 0.5\n");
  EXPECT_TRUE(bench_.object("Snow").active());
  EXPECT_FALSE(shown("Hand1"));
  EXPECT_EQ(bowl.parent(), &bench_.object("Freezer"));
  int hums = 0;
  for (const std::string& s : bench_.sounds()) hums += s == "Freezer Hum" ? 1 : 0;
  EXPECT_EQ(hums, 1);
  EXPECT_EQ(sprite_of(bench_.object("Mixture")), "mixture_1");

  // Frozen at 3 s, while the freezer still shakes.
  bench_.run("wait 2.4\n");
  EXPECT_EQ(sprite_of(bench_.object("Mixture")), "frozen_1");
  EXPECT_EQ(sprite_of(door), "door_frosted");
  EXPECT_TRUE(bench_.played("Freezer Ding"));
  EXPECT_FALSE(bench_.played("Freezer Door"));
  EXPECT_EQ(bowl.parent(), &bench_.object("Stage"));

  // Out: the door open, the bowl down in front at full size, Next in, the freezer stays.
  bench_.run("wait 2.6\n");
  EXPECT_NEAR(door.local_position().x, -13.0f, 1e-4f);
  EXPECT_NEAR(bowl.position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(bowl.position().y, -2.25f, 1e-4f);
  EXPECT_NEAR(bowl.local_scale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(bench_.object("Next").position().x, 2.04f, 1e-4f);
  EXPECT_NEAR(bench_.object("Freezer").position().x, 0.24f, 1e-4f);
  EXPECT_NEAR(bench_.object("Freezer").euler_angles().z, 0.0f, 1e-3f);
  EXPECT_TRUE(bench_.played("particle_1"));
  EXPECT_EQ(bench_.errors(), 0);
}

}  // namespace
