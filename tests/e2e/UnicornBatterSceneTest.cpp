// The unicorn batter scene "0.UnicornMix" on the shipped content: the recipe card, the
// ingredients hopping in one at a time in the recipe's order, the eggs in either order, the mixer
// and Next.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mixing/UnicornCol.h"
#include "game/mixing/UnicornMixing.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

void enter_unicorn_batter(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(2);
  game.run("until-scene 0.UnicornMix 5\n");
}

bool on_screen(GameRun& game, const char* name) {
  const engine::Object* o = game.rt().find(name);
  if (!o) return false;
  const engine::Camera* cam = engine::Camera::main(game.rt());
  const engine::Vec2 half = cam->view_size() * 0.5f;
  for (const engine::Vec2 corner : o->require<engine::BoxCollider>().world_box().corners()) {
    if (std::abs(corner.x - cam->centre().x) > half.x) return false;
    if (std::abs(corner.y - cam->centre().y) > half.y) return false;
  }
  return true;
}

// On screen, whole, with its collider on and nothing else's collider over its middle: the
// finger can pick it up.
void expect_ready(GameRun& game, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(on_screen(game, name));
  const auto& collider = game.object(name).require<engine::BoxCollider>();
  EXPECT_TRUE(collider.enabled());
  EXPECT_EQ(game.rt().physics().collider_at(collider.world_box().centre), &collider);
}

// Only the next ingredient is on the counter: every later one still waits off screen.
void expect_only_next(GameRun& game, const std::vector<const char*>& recipe, std::size_t next) {
  expect_ready(game, recipe[next]);
  for (std::size_t i = next + 1; i < recipe.size(); ++i) {
    EXPECT_FALSE(on_screen(game, recipe[i])) << recipe[i] << " came before " << recipe[next];
  }
}

float alpha_of(engine::Ref<engine::Object>& object) {
  return object->require<engine::SpriteRenderer>().alpha();
}

const std::vector<const char*> kRecipe{"Milk",  "BakingPowder", "Butter", "egg0",
                                       "Sugar", "Vanila",       "Mixer-1"};

TEST(UnicornBatterScene, TheWholeRecipeFromTheCardToNextOneIngredientAtATime) {
  GameRun game(e2e::returning_player());
  enter_unicorn_batter(game);

  // The card is written; nothing is on the counter until it has been closed.
  game.run("wait 11.6\n");
  EXPECT_TRUE(game.object("Cross").active());
  EXPECT_FALSE(on_screen(game, "Milk"));
  game.run("tap \"Cross\"\nwait 6.5\n");
  EXPECT_EQ(game.h().prefs().get_int("PageMove"), 1);
  EXPECT_TRUE(game.object("RecipeBtn").active());
  EXPECT_NEAR(game.object("bowl").position().x, -0.9f, 1e-4f);
  expect_only_next(game, kRecipe, 0);

  auto& bowl = game.object("bowl").require<game::UnicornCol>();
  game.run("drag \"Milk\" \"bowl\" 0.4\nwait 4.3\n");
  EXPECT_FLOAT_EQ(alpha_of(bowl.BowlInItems[0]), 1.0f);
  expect_only_next(game, kRecipe, 1);
  game.run("drag \"BakingPowder\" \"bowl\" 0.4\nwait 4.3\n");
  expect_only_next(game, kRecipe, 2);
  game.run("drag \"Butter\" \"bowl\" 0.4\nwait 2.8\n");
  EXPECT_TRUE(bowl.BowlInItems[1]->active());
  expect_ready(game, "egg1");
  expect_only_next(game, kRecipe, 3);

  // The eggs (the second one first here; the other order has its own test) bring the sugar.
  game.run("drag \"egg1\" \"bowl\" 0.4\nwait 0.3\ndrag \"egg0\" \"bowl\" 0.4\nwait 3.4\n");
  EXPECT_TRUE(bowl.BowlInItems[2]->active());
  EXPECT_TRUE(bowl.BowlInItems[3]->active());
  EXPECT_EQ(game.rt().find("egg0"), nullptr);
  EXPECT_EQ(game.rt().find("egg1"), nullptr);
  expect_only_next(game, kRecipe, 4);

  game.run("drag \"Sugar\" \"bowl\" 0.4\nwait 4.3\n");
  EXPECT_FLOAT_EQ(alpha_of(bowl.BowlInItems[4]), 1.0f);
  EXPECT_NEAR(game.object("Mask").local_position().x, -1.81f, 1e-4f);
  expect_only_next(game, kRecipe, 5);

  // The last one: the recipe goes and the mixer hops in.
  game.run("drag \"Vanila\" \"bowl\" 0.4\nwait 4.4\n");
  EXPECT_NEAR(bowl.BowlInItems[5]->local_scale().x, 1.0f, 1e-4f);
  EXPECT_EQ(game.rt().find("RecipeBtn"), nullptr);
  expect_only_next(game, kRecipe, 6);

  // A first go empties the bowl for the batter once; letting go holds the batter where it is.
  game.run("hold \"Mixer-1\" 2\n");
  EXPECT_TRUE(game.object("Stage").require<game::UnicornMixing>().CheckAni);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(bowl.BowlInItems[i]->active_self()) << i;
  EXPECT_EQ(game.object("Mixer-1").require<engine::SpriteRenderer>().sprite.name, "mixer_still");
  const auto& batter = game.object("MixingAni").require<engine::Animator>();
  const float after_first_go = batter.normalized_time();
  EXPECT_NEAR(after_first_go, 2.0f / 6.0f, 0.02f);
  game.run("wait 1\n");
  EXPECT_FLOAT_EQ(batter.normalized_time(), after_first_go);

  // Done: mixer and bar gone, the bowl in the middle, the camera closed in, Next in.
  game.run("hold \"Mixer-1\" 4.5\nwait 2.2\n");
  EXPECT_EQ(game.rt().find("Mixer-1"), nullptr);
  EXPECT_EQ(game.rt().find("LoadingBar"), nullptr);
  EXPECT_EQ(game.rt().find("ParticleSystem111"), nullptr);
  EXPECT_NEAR(game.object("bowl").position().x, 0.0f, 1e-4f);
  // Four raises of 0.065.
  const auto& cam = game.object("Main Camera").require<engine::Camera>();
  EXPECT_NEAR(cam.zoom, 1.26f, 1e-4f);
  EXPECT_NEAR(cam.object().position().y, -0.7f, 1e-4f);
  EXPECT_NEAR(game.object("Next").position().x, 2.089f, 1e-4f);
  EXPECT_TRUE(on_screen(game, "Next"));

  game.run("tap \"Next\"\nuntil-scene 1.UnicornColor 1\n");
}

TEST(UnicornBatterScene, EitherEggFirstTheSugarWaitsForTheSecond) {
  for (const bool egg0_first : {true, false}) {
    SCOPED_TRACE(egg0_first ? "egg0 first" : "egg1 first");
    GameRun game(e2e::card_closed_before());
    enter_unicorn_batter(game);
    game.run(
        "wait 2.1\ndrag \"Milk\" \"bowl\" 0.4\nwait 4.3\n"
        "drag \"BakingPowder\" \"bowl\" 0.4\nwait 4.3\n"
        "drag \"Butter\" \"bowl\" 0.4\nwait 2.8\n");
    const std::string first = egg0_first ? "egg0" : "egg1";
    const std::string second = egg0_first ? "egg1" : "egg0";
    auto& bowl = game.object("bowl").require<game::UnicornCol>();

    game.run("drag \"" + first + "\" \"bowl\" 0.4\nwait 3.4\n");
    EXPECT_EQ(game.rt().find(first), nullptr);
    EXPECT_TRUE(bowl.BowlInItems[egg0_first ? 2 : 3]->active());
    EXPECT_FALSE(bowl.BowlInItems[egg0_first ? 3 : 2]->active());
    EXPECT_FALSE(on_screen(game, "Sugar"));

    game.run("drag \"" + second + "\" \"bowl\" 0.4\nwait 3.4\n");
    EXPECT_TRUE(bowl.BowlInItems[2]->active() && bowl.BowlInItems[3]->active());
    expect_ready(game, "Sugar");
  }
}

TEST(UnicornBatterScene, ALaterVisitHasNoCardAndTheBowlAndMilkHopIn) {
  GameRun game(e2e::card_closed_before());
  enter_unicorn_batter(game);
  EXPECT_TRUE(game.object("RecipeBtn").active());
  game.run("wait 2.1\n");
  EXPECT_FALSE(game.object("Card").find_child("Cross")->active_self());
  EXPECT_NEAR(game.object("bowl").position().x, -0.9f, 1e-4f);
  expect_only_next(game, kRecipe, 0);
  game.run("wait 1\n");
  EXPECT_FLOAT_EQ(game.object("Black").require<engine::SpriteRenderer>().alpha(), 0.0f);
  EXPECT_EQ(game.h().prefs().get_int("PageMove"), 1);
}

}  // namespace
