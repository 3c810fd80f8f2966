// The soft-serve machine: its handle held anywhere on the screen, frame by frame, and the scene's
// way on to the cone choice.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/machine/HandleDown.h"
#include "game/machine/HandleMachine.h"
#include "game/state/GameManager.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using game::HandleDown;
using stage_test::sprite_of;

// Not 0, so a machine that always ran its first stream would fail the checks on flow(0).
constexpr int kChosenColour = 1;

void build_machine_scene(engine::Scene& scene) {
  scene.create_object("Stage").add<game::HandleMachine>();
  Object& lamp = scene.create_object("Lamp");
  // The same dimmed value the machine gives the lamp when the handle is let go.
  stage_test::add_sprite(lamp, "lamp").set_alpha(0.7f);
  Object& mask = scene.create_object("Mask");
  Object& nozzle = scene.create_object("Nozzle");
  Object& next = scene.create_object("Next");
  // Waits to the right; once the machine is full it slides in to x 2.47.
  next.set_position({5.0f, -3.0f, 0});
  Object& hum = scene.create_object("Machine Sound");
  stage_test::add_sound(hum, true);

  Object& handle = scene.create_object("Handle");
  // Well away from -2,-4, where the tests press, so a hold works without touching the handle.
  handle.set_position({0.75f, 0.55f, 0});
  stage_test::add_sprite(handle, "handle_scene");
  auto& machine = handle.add<HandleDown>();
  machine.Light = &lamp;
  // Entry 0 is shown while held, entry 1 while waiting.
  machine.Handlesp = {{"handle_down"}, {"handle_up"}};
  machine.Mask = &mask;
  // One stream for each colour, in colour order: ColorVal 1 picks "Flow 1".
  for (int i = 0; i < 3; ++i) {
    Object& flow = scene.create_object("Flow " + std::to_string(i), &nozzle);
    auto& emitter = flow.add<engine::ParticleEmitter>();
    emitter.preset = stage_test::stream_preset();
    machine.Allpart.push_back(&emitter);
  }
  machine.NextBtn = &next;
  machine.MachineSound = &hum.require<engine::AudioSource>();
}

class Machine : public ::testing::Test {
 protected:
  // GameManager is shared by all tests in the process, so the colour is set afresh each time, and
  // before the scene opens.
  Machine() : bench_("1.HandleMachine", build_machine_scene) {
    game::GameManager::Instance().ColorVal = kChosenColour;
    bench_.open();
  }

  // The finger goes down somewhere away from the handle and stays for n frames in all.
  void hold_frames(int n) {
    // The press itself takes the first held frame, so only n - 1 more are stepped. The finger
    // stays down until let_go().
    bench_.run("press -2,-4\n");
    bench_.h().step_frames(n - 1);
  }
  void let_go() { bench_.run("release\n"); }

  // The fill level is the mask's local height, which rises 0.01 for each held frame.
  float level() { return bench_.object("Mask").local_position().y; }
  std::string handle() { return sprite_of(bench_.object("Handle")); }
  float lamp() { return bench_.object("Lamp").require<engine::SpriteRenderer>().alpha(); }
  engine::ParticleEmitter& flow(int colour) {
    return bench_.object("Flow " + std::to_string(colour)).require<engine::ParticleEmitter>();
  }
  engine::AudioSource& hum() {
    return bench_.object("Machine Sound").require<engine::AudioSource>();
  }

  stage_test::StageBench bench_;
};

TEST_F(Machine, RunsOnlyWhileHeldAndKeepsItsLevelBetweenPresses) {
  // Waiting: handle up, lamp dimmed, silent.
  bench_.h().step_frames(1);
  // The scene gave the handle "handle_scene", so the machine itself has put up this sprite within
  // one frame.
  EXPECT_EQ(handle(), "handle_up");
  EXPECT_FLOAT_EQ(lamp(), 0.7f);
  EXPECT_FALSE(hum().is_playing());

  hold_frames(100);
  // 100 held frames at 0.01 each.
  EXPECT_NEAR(level(), 1.0f, 1e-4f);
  EXPECT_EQ(handle(), "handle_down");
  EXPECT_FLOAT_EQ(lamp(), 1.0f);
  EXPECT_TRUE(flow(kChosenColour).is_emitting());
  EXPECT_FALSE(flow(0).is_emitting());
  EXPECT_TRUE(hum().is_playing());

  let_go();
  // The release adds nothing to the level.
  EXPECT_NEAR(level(), 1.0f, 1e-4f);
  EXPECT_EQ(handle(), "handle_up");
  EXPECT_FLOAT_EQ(lamp(), 0.7f);
  EXPECT_FALSE(flow(kChosenColour).is_emitting());
  // Paused and not stopped, so that the next press can resume it.
  EXPECT_TRUE(hum().is_paused());

  // Held again, it goes on from there; the hum resumes rather than starting over.
  hold_frames(50);
  // 1.0 kept from the first press plus 50 frames at 0.01. A level reset on press would give 0.5.
  EXPECT_NEAR(level(), 1.5f, 1e-4f);
  EXPECT_TRUE(hum().is_playing());
  // Only one sound start is logged over two presses, which is what tells a resume from a restart.
  EXPECT_EQ(bench_.h().count("sound"), 1);
  EXPECT_EQ(bench_.errors(), 0);
}

TEST_F(Machine, IsFullOnThe259thHeldFrameAndThenPressesChangeNothing) {
  hold_frames(258);
  // One frame short of full: the component is still there and the level is 258 times 0.01.
  ASSERT_NE(bench_.object("Handle").get<HandleDown>(), nullptr);
  EXPECT_NEAR(level(), 2.58f, 1e-3f);
  const float last_level = level();

  bench_.h().step_frames(1);
  // On finishing, the component takes itself off the handle, which is why later presses have no
  // effect.
  EXPECT_EQ(bench_.object("Handle").get<HandleDown>(), nullptr);
  EXPECT_FALSE(flow(kChosenColour).is_emitting());
  EXPECT_FALSE(hum().is_playing());
  // Stopped for good this time, unlike the pause after an ordinary release.
  EXPECT_FALSE(hum().is_paused());
  EXPECT_TRUE(bench_.played("Amazing"));
  EXPECT_TRUE(bench_.object("particles_set_2").require<engine::ParticleEmitter>().is_emitting());

  // Further presses: the machine stays as it finished, lamp lit, handle down.
  let_go();
  hold_frames(30);
  let_go();
  // Exact equality with the level from frame 258: the finishing frame does not raise it, and
  // neither do the presses after it.
  EXPECT_EQ(level(), last_level);
  // With the component gone, nothing dims the lamp or lifts the handle on release.
  EXPECT_FLOAT_EQ(lamp(), 1.0f);
  EXPECT_EQ(handle(), "handle_down");
  EXPECT_FALSE(flow(kChosenColour).is_emitting());
  bench_.run("wait 0.5\n");
  EXPECT_NEAR(bench_.object("Next").position().x, 2.47f, 1e-4f);

  // Next: on to the cone choice.
  ASSERT_TRUE(
      bench_.rt().invoke(*bench_.rt().find_component<game::HandleMachine>(), "Next", 0, "test"));
  // A frame is stepped before the scene name is read, so that the change can take effect.
  bench_.h().step_frames(1);
  EXPECT_EQ(bench_.scene(), "2.ConeSelection");
  EXPECT_EQ(bench_.errors(), 0);
}

}  // namespace
