// The mermaid route's cone baking "1.ConeMaking" on the shipped content: the mould chosen, the
// machine opened, the two pours, the bake and the baked cones, and the touches that come at the
// wrong moment.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/PressButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/Drag.h"
#include "game/mixing/BowlCol1.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

constexpr const char* kShut = "Machine Stand/Machine";
constexpr const char* kOpen = "Machine Stand/Open/Machine";

engine::Object& at(GameRun& game, const std::string& path) {
  engine::Object* o = game.rt().active_scene()->find_path(path);
  if (!o) ADD_FAILURE() << "no " << path;
  return *o;
}
const engine::SpriteRenderer& sprite(GameRun& game, const std::string& path) {
  return at(game, path).require<engine::SpriteRenderer>();
}
bool played(GameRun& game, const std::string& object) {
  for (const engine::TraceEvent& e : game.h().events("sound")) {
    if (e.text("object") == object) return true;
  }
  return false;
}

// From the title into the cone baking with the mermaid theme.
void enter_cone_making(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(3);
  game.run("until-scene 0.Mixing1 5\n");
  game.play_mermaid_batter();
}

// Mould `mould` chosen, the machine open and both pours in: the machine waits to be shut.
void fill_machine(GameRun& game, int mould) {
  game.run("wait 2.6\ntap \"Mould" + std::to_string(mould) +
           "\"\nwait 1.2\ntap \"Machine\"\nwait 1.4\n"
           "drag \"Bowl\" \"Machine\" 0.4\nwait 5.2\ndrag \"Bowl\" \"Machine\" 0.4\nwait 4.2\n");
}

TEST(ConeMakingScene, TheChosenMouldIsPouredBakedAndShownAndNoEarlyTouchSkipsAStep) {
  GameRun game(e2e::returning_player());
  enter_cone_making(game);

  // Before a mould is chosen the machine is off to the side and a tap does nothing; the
  // moulds wait for their panel to glide in.
  game.run("wait 1.0\ntap \"Machine\"\ntap \"Mould3\"\nwait 1.6\n");
  EXPECT_FALSE(at(game, kOpen).active_self());
  EXPECT_TRUE(game.rt().find("Mould3") != nullptr);

  // The mould: the panel goes, the machine hops onto the counter, the hand points at it.
  game.run("tap \"Mould3\"\nwait 1.2\n");
  EXPECT_EQ(game::GameManager::Instance().Mermaidval, 3);
  EXPECT_EQ(game.rt().find("Canvas"), nullptr);
  EXPECT_NEAR(at(game, "Machine Stand").position().x, -0.32f, 1e-4f);
  EXPECT_TRUE(sprite(game, "Machine Stand/Hand").enabled());

  // Open: both plates of mould 3, empty, and the bowl of batter beside them.
  game.run("tap \"Machine\"\nwait 1.4\n");
  ASSERT_TRUE(at(game, kOpen).active_self());
  EXPECT_FALSE(at(game, kShut).active_self());
  EXPECT_FALSE(sprite(game, "Machine Stand/Hand").enabled());
  for (const char* half : {"/Right Half", "/Left Half"}) {
    EXPECT_EQ(sprite(game, kOpen + std::string(half)).sprite.name, "cone_mould_3");
    EXPECT_EQ(sprite(game, kOpen + std::string(half) + "/Batter").sprite.name,
              "cone_mould_batter_3");
    EXPECT_EQ(sprite(game, kOpen + std::string(half) + "/Batter").alpha(), 0.0f);
  }
  EXPECT_EQ(sprite(game, kOpen + std::string("/Right Half/Bake Layer")).sprite.name,
            "cone_mould_rim_3");
  EXPECT_NEAR(game.object("Bowl").position().x, 1.44f, 1e-4f);

  // Shutting it before the batter is in does nothing.
  game.run("tap \"Machine\"\nwait 0.5\n");
  EXPECT_TRUE(at(game, kOpen).active_self());

  // The first pour fills one plate and the bowl comes back upright, to be dragged again.
  game.run("drag \"Bowl\" \"Machine\" 0.4\nwait 2.0\n");
  EXPECT_TRUE(played(game, "Pour"));
  game.run("tap \"Machine\"\nwait 3.2\n");
  EXPECT_TRUE(at(game, kOpen).active_self());
  EXPECT_NEAR(sprite(game, kOpen + std::string("/Left Half/Batter")).alpha(), 1.0f, 1e-4f);
  EXPECT_EQ(sprite(game, kOpen + std::string("/Right Half/Batter")).alpha(), 0.0f);
  engine::Object& bowl = game.object("Bowl");
  EXPECT_NEAR(bowl.position().x, 1.44f, 1e-4f);
  EXPECT_NEAR(bowl.position().y, 2.43f, 1e-4f);
  EXPECT_NEAR(bowl.euler_angles().z, 0.0f, 1e-3f);
  EXPECT_NE(bowl.get<game::Drag>(), nullptr);
  EXPECT_FALSE(sprite(game, "Machine Stand/Open Hand").enabled());

  // The second fills the other; the empty bowl leaves and the hand points at the machine.
  game.run("drag \"Bowl\" \"Machine\" 0.4\nwait 5.2\n");
  EXPECT_NEAR(sprite(game, kOpen + std::string("/Right Half/Batter")).alpha(), 1.0f, 1e-4f);
  EXPECT_NEAR(bowl.position().x, -5.0f, 1e-4f);
  EXPECT_TRUE(sprite(game, "Machine Stand/Open Hand").enabled());

  // Shut, steaming and sizzling while it bakes; then open on two cones of mould 3.
  game.run("tap \"Machine\"\nwait 2.0\n");
  EXPECT_TRUE(at(game, kShut).active_self());
  EXPECT_FALSE(at(game, kOpen).active_self());
  EXPECT_TRUE(game.rt().find("Smoke") != nullptr);
  EXPECT_TRUE(played(game, "Smoke"));
  game.run("wait 3.5\n");
  ASSERT_TRUE(at(game, kOpen).active_self());
  EXPECT_FALSE(sprite(game, "Machine Stand/Open Hand").enabled());
  EXPECT_FALSE(sprite(game, kOpen + std::string("/Left Half/Batter")).enabled());
  EXPECT_FALSE(sprite(game, kOpen + std::string("/Right Half/Batter")).enabled());
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(at(game, kOpen + std::string("/Cones ") + std::to_string(m)).active_self(), m == 3);
  }
  EXPECT_EQ(sprite(game, kOpen + std::string("/Cones 3/Cone A")).sprite.name, "mermaid_cone_3");
  EXPECT_NEAR(game.object("Next").position().x, 2.56f, 1e-4f);

  // A tap on the baked machine does nothing more; Next goes on to the scoops.
  game.run("tap \"Machine\"\nwait 0.5\n");
  EXPECT_TRUE(at(game, kOpen).active_self());
  game.run("tap \"Next\"\nuntil-scene 2.MermaidFill 1\n");
}

TEST(ConeMakingScene, AThirdTouchOfTheMachineOnlySparkles) {
  GameRun game(e2e::returning_player());
  enter_cone_making(game);
  fill_machine(game, 1);
  game.run("wait 1.0\n");
  engine::Object& bowl = game.object("Bowl");
  auto& bowl_col = bowl.require<game::BowlCol1>();
  ASSERT_EQ(bowl_col.A, 2);
  const engine::Vec3 bowl_at = bowl.position();

  bowl_col.on_trigger_enter(game.object("machineee"));
  game.run("wait 1.5\n");
  EXPECT_EQ(bowl_col.A, 3);
  EXPECT_EQ(bowl.position().x, bowl_at.x);
  EXPECT_EQ(bowl.position().y, bowl_at.y);
  // The sparkle is at the machine, and the machine still waits to be shut.
  EXPECT_NEAR(game.object("Hit_03").position().x, game.object("Machine").position().x, 1e-4f);
  EXPECT_TRUE(game.object("Machine").require<engine::PressButton>().enabled());
}

}  // namespace
