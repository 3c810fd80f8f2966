// The mermaid batter scene "0.Mixing1" on the shipped content: the kitchen jumping in, the spoon
// wiping the floor before the butter can be used, the eggs in either order, the water, the
// blender and Next.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/PressButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/HintHand.h"
#include "game/mixing/Mixing2.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

int sounds_of(GameRun& game, const std::string& object) {
  int n = 0;
  for (const engine::TraceEvent& e : game.h().events("sound")) {
    if (e.text("object") == object) ++n;
  }
  return n;
}
bool usable(GameRun& game, const char* name) {
  const engine::Object* o = game.rt().find(name);
  return o && o->require<engine::BoxCollider>().enabled();
}
// The hint hand's next thing to point at is the target (when it shows is the hint's own
// business, tested with it).
void expect_hand_at(GameRun& game, const char* target) {
  SCOPED_TRACE(target);
  const game::HintHand* hint = game.rt().find_component<game::HintHand>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->next_target(), &game.object(target));
}
bool hand_up(GameRun& game) {
  const game::HintHand* hint = game.rt().find_component<game::HintHand>();
  return hint && hint->next_target();
}
bool yolk_shown(GameRun& game, const char* yolk) {
  return game.object("Bowl").find_child(yolk)->require<engine::SpriteRenderer>().enabled();
}

// From the title into the mermaid batter with the kitchen in place.
void enter_kitchen(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(3);
  game.run("until-scene 0.Mixing1 5\nwait 3.1\n");
}

TEST(MermaidBatterScene, TheButterWaitsForTheSpoonToWipeTheFloorAndTheRecipeRunsToNext) {
  GameRun game(e2e::card_closed_before());
  enter_kitchen(game);
  EXPECT_TRUE(game::GameManager::Instance().EggMermaid);
  EXPECT_NEAR(game.object("Bowl").position().x, 0.7f, 1e-4f);
  EXPECT_NEAR(game.object("Floor").position().x, -0.6f, 1e-4f);
  expect_hand_at(game, "Spoon");

  // The butter does not move into the bowl while the spill is on the floor.
  game.run("drag \"Butter\" \"Bowl\" 0.4\nwait 0.5\n");
  EXPECT_FALSE(game.object("Bowl").find_child("Butter Layer")->active_self());
  EXPECT_NEAR(game.object("Butter").position().x, 0.5f, 1e-4f);

  // The spoon: tapped twice, it is lifted once; the butter wakes when the floor is clean, 5 s
  // later, and not before.
  const int clicks_before = static_cast<int>(game.h().events("sound").size());
  game.run("tap \"Spoon\"\ntap \"Spoon\"\nwait 4.8\n");
  EXPECT_FALSE(game.object("Spoon").require<engine::PressButton>().enabled());
  EXPECT_EQ(sounds_of(game, "Wipe"), 1);
  EXPECT_FALSE(usable(game, "Butter"));
  EXPECT_FALSE(hand_up(game));
  game.run("wait 0.3\n");
  EXPECT_TRUE(usable(game, "Butter"));
  expect_hand_at(game, "Butter");
  EXPECT_NEAR(game.object("Clean Floor").local_scale().x, 1.0f, 1e-3f);
  EXPECT_TRUE(game.object("Butter").require<engine::Animator>().enabled());
  EXPECT_GT(static_cast<int>(game.h().events("sound").size()), clicks_before);
  game.run("wait 1.0\n");
  EXPECT_NEAR(game.object("Floor").position().x, -10.0f, 1e-4f);

  // The butter in: the eggs wake.
  EXPECT_FALSE(usable(game, "egg0"));
  game.run("drag \"Butter\" \"Bowl\" 0.4\nwait 2.0\n");
  EXPECT_TRUE(game.object("Bowl").find_child("Butter Layer")->active_self());
  EXPECT_TRUE(usable(game, "egg0"));
  EXPECT_TRUE(usable(game, "egg1"));
  expect_hand_at(game, "egg0");

  // egg1 first: its yolk shows, and the water stays away until the other egg is in too.
  game.run("drag \"egg1\" \"Bowl\" 0.4\nwait 2.6\n");
  EXPECT_TRUE(yolk_shown(game, "Yolk 1"));
  EXPECT_FALSE(yolk_shown(game, "Yolk 0"));
  EXPECT_EQ(game.rt().find("egg1"), nullptr);
  EXPECT_NEAR(game.object("Water").position().x, -6.0f, 1e-4f);
  game.run("drag \"egg0\" \"Bowl\" 0.4\nwait 3.7\n");
  EXPECT_TRUE(yolk_shown(game, "Yolk 0"));
  EXPECT_EQ(sounds_of(game, "Eggdrop"), 2);
  EXPECT_NEAR(game.object("Water").position().x, -2.39f, 1e-4f);
  expect_hand_at(game, "Water");

  // The water pours with its pouring look; then the card goes, the camera closes in and the
  // blender hops in.
  game.run("drag \"Water\" \"Bowl\" 0.4\nwait 1.0\n");
  EXPECT_EQ(game.object("Water").require<engine::SpriteRenderer>().sprite.name,
            "water_bottle_pour");
  EXPECT_EQ(sounds_of(game, "Pour"), 1);
  game.run("wait 4.0\n");
  EXPECT_EQ(game.rt().find("RecipeBtn"), nullptr);
  const engine::Camera& cam = game.object("Main Camera").require<engine::Camera>();
  EXPECT_NEAR(cam.zoom, 1.325f, 1e-4f);
  EXPECT_NEAR(cam.object().position().y, -0.99f, 1e-4f);
  EXPECT_NEAR(game.object("Blender1").position().x, 0.7f, 1e-4f);
  EXPECT_NEAR(game.object("Blender1").position().y, 0.1f, 1e-4f);

  // Blending: the loose layers give way to the batter; when it is done the blender goes and
  // Next comes.
  game.run("press \"Blender1\"\nwait 0.5\n");
  EXPECT_FALSE(game.object("Bowl").find_child("Butter Layer")->active_self());
  EXPECT_GT(game.object("Mix").require<engine::SpriteRenderer>().alpha(), 0.0f);
  game.run("wait 6.0\nrelease\nwait 1.3\n");
  EXPECT_EQ(game.rt().find("Blender1"), nullptr);
  EXPECT_EQ(game.rt().find("LoadingBar"), nullptr);
  EXPECT_FALSE(game.object("Mix").require<engine::Animator>().enabled());
  EXPECT_NEAR(game.object("Next").position().x, 1.86f, 1e-4f);
  game.run("tap \"Next\"\nuntil-scene 1.ConeMaking 1\n");
}

TEST(MermaidBatterScene, TheFirstVisitShowsTheCardThenTheKitchenJumpsIn) {
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(3);
  game.run("until-scene 0.Mixing1 5\nwait 9.6\n");
  // The card is up and the kitchen waits off stage.
  EXPECT_TRUE(game.object("Cross").active_self());
  EXPECT_NEAR(game.object("Bowl").position().x, 7.0f, 1e-4f);
  game.run("tap \"Cross\"\nwait 7.4\n");
  EXPECT_EQ(game.h().prefs().get_int("PageMove"), 1);
  EXPECT_NEAR(game.object("Bowl").position().x, 0.7f, 1e-4f);
  EXPECT_NEAR(game.object("Eggs").position().x, 0.0f, 1e-4f);
  EXPECT_TRUE(game.object("RecipeBtn").active_self());
}

}  // namespace
