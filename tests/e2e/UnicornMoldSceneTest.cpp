// The unicorn mould scene "2.UnicornMold" on the shipped content: the colour poured into the
// mould, the mould into the freezer, frozen and turned out as a unicorn of the chosen colour,
// each step waiting for its tap and deaf to taps while it moves; then Next to the cones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/PressButton.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

const engine::SpriteRenderer& sprite_of(GameRun& game, const std::string& name) {
  return game.object(name).require<engine::SpriteRenderer>();
}

// Sounds started on objects of that name since the mould scene loaded (the colour scene had
// pours and praise of the same names).
int sounds_on(GameRun& game, const std::string& object) {
  const double since = game.loaded_at("2.UnicornMold");
  int count = 0;
  for (const engine::TraceEvent& e : game.h().events("sound")) {
    if (e.t_sec >= since && e.text("object") == object) ++count;
  }
  return count;
}

bool hand_shown(GameRun& game, const std::string& hand) {
  return sprite_of(game, hand).enabled();
}

TEST(UnicornMoldScene, PourFreezeAndTurnOutAUnicornOfTheChosenColourOneTapAtATime) {
  GameRun game(e2e::card_closed_before());
  e2e::reach_unicorn_colour(game);
  game.play_unicorn_colour(2);
  game.run("until-scene 2.UnicornMold 1\nwait 2.2\n");

  // The bottle and the colour waiting in the mould are the chosen colour; no hand yet, and the
  // mould does nothing when tapped before it is filled.
  EXPECT_EQ(sprite_of(game, "Color1").sprite.name, "colour_bottle_2");
  EXPECT_EQ(sprite_of(game, "Downcream").sprite.name, "unicorn_fill_2");
  EXPECT_FALSE(hand_shown(game, "Hand"));
  const engine::Vec3 mould_at = game.object("mold").position();
  game.run("tap \"mold\"\nwait 1\n");
  EXPECT_EQ(game.object("mold").position().x, mould_at.x);

  // The pour: the chosen colour streams and fills the mould, which steps aside for the freezer.
  game.run("drag \"Color1\" \"mold\" 0.4\nwait 6.5\n");
  EXPECT_EQ(sounds_on(game, "Pour 2"), 1);
  EXPECT_EQ(sounds_on(game, "Pour 0"), 0);
  EXPECT_FLOAT_EQ(sprite_of(game, "Downcream").alpha(), 1.0f);
  EXPECT_NEAR(game.object("mold").position().x, 1.79f, 1e-4f);
  EXPECT_NEAR(game.object("freezer").position().y, 1.62f, 1e-4f);
  EXPECT_TRUE(hand_shown(game, "Hand"));
  EXPECT_FALSE(hand_shown(game, "Hand1"));

  // Into the freezer: a second tap on the way, and a tap on the freezer before it is ready, do
  // nothing.
  game.run("tap \"mold\"\nwait 0.2\ntap \"mold\"\ntap \"freezer\"\nwait 3.4\n");
  EXPECT_EQ(game.object("mold").parent(), &game.object("freezer"));
  EXPECT_NEAR(game.object("freezer").position().x, 0.0f, 1e-4f);
  EXPECT_EQ(sounds_on(game, "Freeze Sound"), 0);
  EXPECT_FALSE(hand_shown(game, "Hand"));
  EXPECT_TRUE(hand_shown(game, "Hand1"));

  // Freezing: two taps freeze once; the mould is deaf until it has come out.
  game.run("tap \"freezer\"\nwait 0.2\ntap \"freezer\"\nwait 1\n");
  EXPECT_EQ(sounds_on(game, "Freeze Sound"), 1);
  EXPECT_TRUE(game.object("Snow").active());
  EXPECT_FALSE(hand_shown(game, "Hand1"));
  game.run("tap \"mold\"\nwait 5\n");
  EXPECT_EQ(sprite_of(game, "Downcream").sprite.name, "unicorn_frozen_2");
  EXPECT_EQ(sprite_of(game, "Door").sprite.name, "unicorn_freezer_door_frosty");
  EXPECT_NEAR(std::abs(game.object("mold").euler_angles().z), 180.0f, 1e-3f);
  EXPECT_NEAR(game.object("freezer").position().x, -10.0f, 1e-4f);
  EXPECT_TRUE(sprite_of(game, "mold").enabled());
  EXPECT_EQ(game.object("mold").require<engine::PressButton>().press_down_action, "BowlBtn");
  EXPECT_TRUE(hand_shown(game, "Hand"));

  // Turned out: the mould lifts off a unicorn of the chosen colour, with praise, and Next comes.
  game.run("tap \"mold\"\nwait 1.4\n");
  EXPECT_FALSE(sprite_of(game, "mold").enabled());
  EXPECT_FALSE(sprite_of(game, "Downcream").enabled());
  EXPECT_TRUE(sprite_of(game, "Shape").enabled());
  EXPECT_EQ(sprite_of(game, "Shape").sprite.name, "unicorn_shape_2");
  EXPECT_FALSE(hand_shown(game, "Hand"));
  EXPECT_EQ(sounds_on(game, "Amazing"), 2);
  EXPECT_NEAR(game.object("Next").position().x, 1.86f, 1e-4f);
  game.run("tap \"Next\"\nuntil-scene 2.ConeSelection 1\n");
}

}  // namespace
