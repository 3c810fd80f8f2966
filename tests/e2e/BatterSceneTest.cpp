// The batter scene "0.Mixing" on the shipped content: the recipe card, the ingredients in the
// recipe's order, the mixer and Next.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/Mixing1.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// From the title into the batter scene with the plain theme.
void enter_batter(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\n");
}

std::vector<std::int64_t> pref_writes(GameRun& game, const std::string& key) {
  std::vector<std::int64_t> values;
  for (const engine::TraceEvent& e : game.h().events("pref")) {
    if (e.text("key") == key) values.push_back(e.number("value", -1));
  }
  return values;
}

// Active and with its collider on: the finger can pick it up.
bool usable(GameRun& game, const char* name) {
  const engine::Object* o = game.rt().find(name);
  return o && o->require<engine::BoxCollider>().enabled();
}

// Usable, with its whole collider on screen and nothing else's collider over its middle.
void expect_ready(GameRun& game, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(usable(game, name));
  const auto& collider = game.object(name).require<engine::BoxCollider>();
  const engine::Camera* cam = engine::Camera::main(game.rt());
  const engine::Vec2 half = cam->view_size() * 0.5f;
  for (const engine::Vec2 corner : collider.world_box().corners()) {
    EXPECT_LE(std::abs(corner.x - cam->centre().x), half.x);
    EXPECT_LE(std::abs(corner.y - cam->centre().y), half.y);
  }
  EXPECT_EQ(game.rt().physics().collider_at(collider.world_box().centre), &collider);
}

TEST(BatterScene, TheWholeRecipeFromTheCardToNextWithEveryStepInItsPlace) {
  GameRun game(e2e::returning_player());
  enter_batter(game);

  // The card comes in, is written line by line, and the cross shows at 11.5 s.
  game.run("wait 11.3\n");
  EXPECT_FALSE(game.object("Card").find_child("Cross")->active_self());
  game.run("wait 0.3\n");
  EXPECT_TRUE(game.object("Cross").active());
  EXPECT_EQ(game.rt().find("BakingPowder"), nullptr);

  // Closing it is remembered at once; the ingredients come once it has gone.
  game.run("tap \"Cross\"\nwait 0.1\n");
  EXPECT_EQ(pref_writes(game, "PageMove"), std::vector<std::int64_t>{1});
  game.run("wait 4.4\n");
  expect_ready(game, "BakingPowder");
  EXPECT_FALSE(usable(game, "Milk"));
  EXPECT_TRUE(game.object("RecipeBtn").active());

  auto& bowl = game.object("Bowl").require<game::BowlCol>();
  game.run("drag \"BakingPowder\" \"Bowl\" 0.4\nwait 3.8\n");
  EXPECT_NEAR(bowl.BowlItems[0]->local_scale().x, 1.0f, 1e-4f);
  expect_ready(game, "Milk");
  game.run("drag \"Milk\" \"Bowl\" 0.4\nwait 3.8\n");
  expect_ready(game, "Butter");
  game.run("drag \"Butter\" \"Bowl\" 0.4\nwait 4.2\n");
  EXPECT_TRUE(bowl.BowlItems[2]->active());
  EXPECT_FALSE(game.object("Shelf").find_child("Butter")->active_self());
  // The eggs, the sugar (still asleep) and the vanilla have come to the shelf.
  expect_ready(game, "egg0");
  expect_ready(game, "egg1");
  EXPECT_FALSE(usable(game, "Sugar"));

  // The second egg first: the sugar wakes only when both have cracked.
  game.run("drag \"egg1\" \"Bowl\" 0.4\nwait 2.4\n");
  EXPECT_TRUE(bowl.BowlItems[4]->require<engine::SpriteRenderer>().enabled());
  EXPECT_FALSE(usable(game, "Sugar"));
  game.run("drag \"egg0\" \"Bowl\" 0.4\nwait 2.8\n");
  EXPECT_TRUE(bowl.BowlItems[3]->require<engine::SpriteRenderer>().enabled());
  EXPECT_EQ(game.rt().find("egg0"), nullptr);
  EXPECT_EQ(game.rt().find("egg1"), nullptr);
  expect_ready(game, "Sugar");

  game.run("drag \"Sugar\" \"Bowl\" 0.4\nwait 3.8\n");
  EXPECT_NEAR(game.object("Mask").local_position().x, -1.81f, 1e-4f);
  expect_ready(game, "Vanila");

  // The last one: the recipe goes, the bowl centres, the mixer jumps in, the camera closes in.
  game.run("drag \"Vanila\" \"Bowl\" 0.4\nwait 5.0\n");
  EXPECT_EQ(game.rt().find("RecipeBtn"), nullptr);
  EXPECT_NEAR(game.object("Bowl").position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(game.object("Mixer").position().x, 0.93f, 1e-4f);
  EXPECT_NEAR(game.object("Mixer").position().y, 0.89f, 1e-4f);
  const auto& cam = game.object("Main Camera").require<engine::Camera>();
  EXPECT_NEAR(cam.zoom, 1.325f, 1e-4f);
  EXPECT_NEAR(cam.object().position().y, -0.99f, 1e-4f);

  // Mixing is the time the mixer is held: a first go empties the bowl for the batter once.
  game.run("hold \"Mixer\" 2\n");
  auto& controller = game.object("Stage").require<game::Mixing1>();
  EXPECT_TRUE(controller.CheckAni);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(bowl.BowlItems[i]->active_self()) << i;
  EXPECT_TRUE(game.object("LoadingBar").active());
  const float after_first_go = game.object("Mix").require<engine::Animator>().normalized_time();
  EXPECT_NEAR(after_first_go, 2.0f / 6.0f, 0.02f);
  game.run("wait 1\n");
  EXPECT_FLOAT_EQ(game.object("Mix").require<engine::Animator>().normalized_time(), after_first_go);

  game.run("hold \"Mixer\" 4.5\nwait 1.2\n");
  EXPECT_EQ(game.rt().find("Mixer"), nullptr);
  EXPECT_EQ(game.rt().find("LoadingBar"), nullptr);
  EXPECT_EQ(game.rt().find("ParticleSystem11"), nullptr);
  EXPECT_NEAR(game.object("Next").position().x, 1.8f, 1e-4f);

  game.run("tap \"Next\"\nuntil-scene 1.ColorMixing 1\n");
}

TEST(BatterScene, OnALaterVisitTheIngredientsComeAtOnceAndTheCardNeverShows) {
  GameRun game(e2e::card_closed_before());
  enter_batter(game);
  game.run("wait 1.1\n");
  expect_ready(game, "BakingPowder");
  EXPECT_NEAR(game.object("Counter").position().x, 0.73f, 1e-4f);
  EXPECT_FALSE(game.object("Card").find_child("Cross")->active_self());
  EXPECT_GT(game.object("Black").require<engine::SpriteRenderer>().alpha(), 0.0f);
  game.run("wait 2\n");
  EXPECT_FLOAT_EQ(game.object("Black").require<engine::SpriteRenderer>().alpha(), 0.0f);
  EXPECT_TRUE(pref_writes(game, "PageMove").empty());
}

TEST(BatterScene, AnIngredientStillAsleepCannotBePickedUp) {
  GameRun game(e2e::card_closed_before());
  enter_batter(game);
  game.run("wait 1.1\n");
  const engine::Vec3 milk_at = game.object("Milk").position();
  game.run("drag \"Milk\" \"Bowl\" 0.4\nwait 4\n");
  EXPECT_EQ(game.object("Milk").position().x, milk_at.x);
  EXPECT_EQ(game.object("Milk").position().y, milk_at.y);
  EXPECT_LT(game.object("Bowl").require<game::BowlCol>().BowlItems[1]->local_scale().x, 1.0f);
  EXPECT_FALSE(usable(game, "Butter"));
}

TEST(BatterScene, TheRecipeCardReopensDuringPlayAndOneQuickDoubleTapClosesItOnce) {
  GameRun game(e2e::card_closed_before());
  enter_batter(game);
  game.run("wait 1.1\ntap \"RecipeBtn\"\nwait 0.2\n");
  engine::Object& card = game.object("RecipeCard");
  // While it is up, the ingredients underneath do not move.
  const engine::Vec3 powder_at = game.object("BakingPowder").position();
  game.run("drag \"BakingPowder\" 0,-2 0.3\n");
  EXPECT_EQ(game.object("BakingPowder").position().x, powder_at.x);
  game.run("tap \"RecipeCross\"\ntap \"RecipeCross\"\nwait 0.3\n");
  EXPECT_FALSE(card.active_self());
  // And again, with its close button working.
  game.run("tap \"RecipeBtn\"\nwait 0.2\n");
  EXPECT_TRUE(card.active_self());
  game.run("tap \"RecipeCross\"\nwait 0.3\n");
  EXPECT_FALSE(card.active_self());
}

TEST(BatterScene, TheScoopAndUnicornFlagsDressTheKitchen) {
  struct Case {
    int theme;
    const char* shown;
  };
  for (const Case c : {Case{0, "Dressing Plain"}, Case{1, "Dressing Scoop"}}) {
    SCOPED_TRACE(c.shown);
    GameRun game(e2e::card_closed_before());
    game.enter_theme_selection();
    game.pick_theme(c.theme);
    game.run("until-scene 0.Mixing 5\n");
    auto& kitchen = game.object("Kitchen");
    for (const char* dressing : {"Dressing Plain", "Dressing Unicorn", "Dressing Scoop"}) {
      EXPECT_EQ(kitchen.find_child(dressing)->active_self(), std::string(dressing) == c.shown)
          << dressing;
    }
  }
}

TEST(BatterScene, AfterTheCardWasClosedOnceNoLaterRunShowsIt) {
  engine::Preferences::Values stored;
  {
    GameRun first(e2e::returning_player());
    enter_batter(first);
    first.run("wait 11.6\ntap \"Cross\"\nwait 0.1\n");
    // Leaving at once, before the card has gone, still counts as closed.
    first.run("back 0.2\nwait 0.5\n");
    stored = first.h().prefs().values();
  }
  GameRun second(stored);
  enter_batter(second);
  second.run("wait 1.1\n");
  EXPECT_TRUE(usable(second, "BakingPowder"));
}

}  // namespace
