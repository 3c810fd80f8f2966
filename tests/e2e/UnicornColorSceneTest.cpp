// The unicorn colour scene "1.UnicornColor" on the shipped content: the colour chosen once the
// panel is in, the bottle tapped and pouring that colour, the mixing showing it step by step,
// and Next into the mould.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

const engine::SpriteRenderer& sprite_of(GameRun& game, const std::string& name) {
  return game.object(name).require<engine::SpriteRenderer>();
}

int sounds_on(GameRun& game, const std::string& object) {
  const auto sounds = game.h().texts("sound", "object");
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), object));
}

class UnicornColourChoice : public ::testing::TestWithParam<int> {};

TEST_P(UnicornColourChoice, TheChosenColourIsPouredAndMixedInAndNextLeadsToTheMould) {
  const int colour = GetParam();
  const std::string c = std::to_string(colour);
  GameRun game(e2e::card_closed_before());
  e2e::reach_unicorn_colour(game);

  // Before the panel is in, a colour button does nothing.
  game.run("wait 1\ntap \"Colour" + c + "\"\nwait 0.2\n");
  EXPECT_TRUE(game.object("Canvas").active());
  EXPECT_EQ(sprite_of(game, "ColorBot").sprite.name, "colour_bottle_0");

  // Chosen: the bottle wears the colour and hops up; no second choice.
  game.run("wait 1.5\ntap \"Colour" + c + "\"\nwait 1.1\n");
  EXPECT_EQ(game::GameManager::Instance().ColorVal, colour);
  EXPECT_EQ(game.rt().find("Canvas"), nullptr);
  EXPECT_EQ(sprite_of(game, "ColorBot").sprite.name, "colour_bottle_" + c);
  EXPECT_EQ(sprite_of(game, "Drop").sprite.name, "colour_drop_" + c);
  EXPECT_TRUE(game.object("Hand").active());

  // Two quick taps pour once, in the chosen colour; the drop spreads on the batter.
  game.run("tap \"ColorBot\"\nwait 0.1\ntap \"ColorBot\"\nwait 2.5\n");
  EXPECT_EQ(sounds_on(game, "Pour " + c), 1);
  EXPECT_EQ(game.rt().find("Hand"), nullptr);
  EXPECT_TRUE(game.object("Pour " + c).require<engine::ParticleEmitter>().is_emitting());
  if (colour != 0) {
    EXPECT_EQ(sounds_on(game, "Pour 0"), 0);
  }
  game.run("wait 2.6\n");
  EXPECT_FLOAT_EQ(sprite_of(game, "Drop").alpha(), 1.0f);
  EXPECT_NEAR(game.object("MixerColorUnicorn").position().x, 1.97f, 1e-4f);

  // Mixing: the plain batter and the drop give way to the colour's mixing, which shows the
  // colour a step further at each of its events.
  game.run("hold \"MixerColorUnicorn\" 2\n");
  EXPECT_FALSE(sprite_of(game, "Layer").enabled());
  EXPECT_FALSE(sprite_of(game, "Drop").enabled());
  EXPECT_EQ(sprite_of(game, "Mix " + c).sprite.name, "colourmix1_" + c);
  EXPECT_EQ(sprite_of(game, "MixingLayer").sprite.name, "unicorn_mix_clear");
  game.run("hold \"MixerColorUnicorn\" 1.5\n");
  EXPECT_EQ(sprite_of(game, "MixingLayer").sprite.name, "colourmix2_" + c);
  game.run("hold \"MixerColorUnicorn\" 3\nwait 2.2\n");
  EXPECT_EQ(sprite_of(game, "MixingLayer").sprite.name, "colourmix3_" + c);
  EXPECT_FLOAT_EQ(sprite_of(game, "Mix " + c).alpha(), 1.0f);

  // Done: praise, the mixer gone, the bowl in the middle, the camera closed in, Next in.
  EXPECT_EQ(game.rt().find("MixerColorUnicorn"), nullptr);
  EXPECT_EQ(game.rt().find("LoadingBar"), nullptr);
  EXPECT_NEAR(game.object("bowl").position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(game.object("Main Camera").require<engine::Camera>().zoom, 1.26f, 1e-4f);
  EXPECT_NEAR(game.object("Next").position().x, 2.089f, 1e-4f);
  game.run("tap \"Next\"\nuntil-scene 2.UnicornMold 1\n");
}

INSTANTIATE_TEST_SUITE_P(UnicornColour, UnicornColourChoice, ::testing::Values(0, 4));

}  // namespace
