/*
 * Scripted pointer input is played into a small kitchen scene, and the tests check where a Drag
 * object goes, which effects run while it is held and what letting go undoes. DragBench builds the
 * scene for each test and gives access to its parts; run() hands a script to the harness, and the
 * test then reads positions, sprites, animators and event counts. The object's name chooses the
 * behaviour: a name with a mixing tool gets that tool's limits and effects, and another name just
 * follows the finger. The scene and the finger's state last across run() calls, so a press in one
 * script is still held in the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/colour/ColorMixing.h"
#include "game/drag/Drag.h"
#include "game/drag/MixingTools.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/Mixing1.h"
#include "game/register_components.h"
#include "tests/support/Harness.h"

namespace {

using engine::Object;
using engine::Vec3;

// A camera at the origin, and a draggable thing with the pieces a mixing tool works with: the
// batter (sprite and animator), the bar (animator), the particles with the mixing sound, two
// looks, and the two children a blender has.
class DragBench {
 public:
  // Without `controllers` the scene lacks the batter and colour controllers the tools read.
  explicit DragBench(const std::string& name, Vec3 at = {0, 0, 0}, bool controllers = true) {
    game::register_components();
    engine::Scene& scene = h_.create_scene("Kitchen");
    scene.create_object("Main Camera").add<engine::Camera>();

    // Looping, so an emitter that is found stopped was stopped by the tool and did not simply run
    // out.
    auto preset = std::make_shared<engine::ParticlePreset>();
    preset->loop = true;
    preset->rate_per_sec = 20.0f;
    mix3_ = &scene.create_object("Batter");
    // The batter starts invisible with its animator off, and the bar starts inactive, so finding
    // them visible and running later proves that the hold switched them on.
    mix3_->add<engine::SpriteRenderer>().set_alpha(0.0f);
    mix3_->add<engine::Animator>().set_enabled(false);
    bar_ = &scene.create_object("Bar");
    bar_->set_active(false);
    bar_->add<engine::Animator>().set_enabled(false);
    Object& part = scene.create_object("Splash");
    part.add<engine::ParticleEmitter>().preset = {"splash", preset};
    part.add<engine::AudioSource>().clip = {"hum"};

    thing_ = &scene.create_object(name);
    thing_->set_position(at);
    thing_->add<engine::BoxCollider>().size = {1.0f, 1.0f};
    thing_->add<engine::SpriteRenderer>();
    drag_ = &thing_->add<game::Drag>();
    drag_->mix3 = mix3_;
    drag_->Bar = bar_;
    drag_->Part = &part.require<engine::ParticleEmitter>();
    // Order matters: the mixer shows entry 0 while held and entry 1 once let go.
    drag_->MixerSp.push_back({"look_0"});
    drag_->MixerSp.push_back({"look_1"});
    // The blender test fetches these children by index, the moving one as child 0 and the still
    // one as child 1, so keep the order of creation.
    Object& running = scene.create_object("Running", thing_);
    running.add<engine::Animator>().set_enabled(false);
    scene.create_object("Still", thing_).add<engine::SpriteRenderer>();

    // The batter and colour scenes' controllers, which the mixer and the blender read, and the
    // bowl. The controllers' object stays inactive: only their flags are used here.
    if (controllers) {
      Object& controller = scene.create_object("Stage");
      controller.set_active(false);
      mixing_ = &controller.add<game::Mixing1>();
      colour_ = &controller.add<game::ColorMixing>();
    }
    // The colour scene's plain batter and colour drop, which give way when the blender starts.
    scene.create_object("Mix").add<engine::SpriteRenderer>();
    scene.create_object("Drop").add<engine::SpriteRenderer>();
    bowl_ = &scene.create_object("Bowl").add<game::BowlCol>();
    // Far from every point the scripts touch, so no drag brings the tool near the bowl.
    bowl_->object().set_position({30, 30, 0});
    for (int i = 0; i < 6; ++i) {
      bowl_->BowlItems.push_back(&scene.create_object("Layer " + std::to_string(i)));
    }
  }

  // The assertion leaves only this helper when a script fails; the calling test carries on with
  // its own checks.
  void run(const std::string& script) {
    const engine::RunResult result = h_.run(script);
    ASSERT_TRUE(result.ok) << result.reason;
  }
  Object& thing() { return *thing_; }
  game::Drag& drag() { return *drag_; }
  engine::Animator& batter_animator() { return mix3_->require<engine::Animator>(); }
  engine::Animator& bar_animator() { return bar_->require<engine::Animator>(); }
  // The sound sits on the same object as the particles, so it is reached through Part.
  engine::AudioSource& hum() { return drag_->Part->object().require<engine::AudioSource>(); }
  Object& bar() { return *bar_; }
  // Valid only on a bench built with controllers; otherwise the pointer behind it is still null.
  game::Mixing1& mixing() { return *mixing_; }
  game::BowlCol& bowl() { return *bowl_; }
  support::Harness& h() { return h_; }
  std::string look() { return thing_->require<engine::SpriteRenderer>().sprite.name; }

 private:
  support::Harness h_;
  Object* thing_ = nullptr;
  Object* mix3_ = nullptr;
  Object* bar_ = nullptr;
  game::Drag* drag_ = nullptr;
  game::Mixing1* mixing_ = nullptr;
  game::ColorMixing* colour_ = nullptr;
  game::BowlCol* bowl_ = nullptr;
};

// Compares x and y only; a test that cares about depth checks z itself.
void expect_near(Vec3 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST(Drag, KeepsTheGrabPointUnderTheFingerAndIsBackAtThePressPositionTheFrameItIsLetGo) {
  DragBench bench("Spoon", {0.5f, -1.0f, 0.25f});
  // Grabbed off-centre, carried about.
  bench.run("press 0.8,-0.8\nmove 2.3,1.2\n");
  // The press at 0.8,-0.8 is 0.3 right of and 0.2 above the middle at 0.5,-1. With the finger at
  // 2.3,1.2 the middle is therefore at 2.0,1.0.
  expect_near(bench.thing().position(), 2.0f, 1.0f);
  // Dragging is flat: the depth given to the bench survives the move.
  EXPECT_FLOAT_EQ(bench.thing().position().z, 0.25f);
  bench.run("move -1.2,0.2\nwait 0.5\n");
  expect_near(bench.thing().position(), -1.5f, 0.0f);
  // Let go anywhere: back at once, no tween.
  bench.run("release\n");
  expect_near(bench.thing().position(), 0.5f, -1.0f);
  // PST holds the position from the moment of the press, which is where the release returns to.
  expect_near(bench.drag().PST, 0.5f, -1.0f);
  // Checked again half a second later, since a leftover tween would show only after some frames.
  bench.run("wait 0.5\n");
  expect_near(bench.thing().position(), 0.5f, -1.0f);
}

TEST(Drag, RemovedWhileHeldStaysWhereItIsAndNeverJumpsBack) {
  DragBench bench("Milk");
  int releases = 0;
  bench.drag().ActionUpEvent.subscribe([&] { ++releases; });
  bench.run("press 0,0\nmove 1,1\n");
  // Only the component goes, in the middle of a hold; the object stays in the scene. The later
  // move and release must then neither shift it from 1,1 nor raise the up event.
  bench.thing().remove(bench.drag());
  bench.run("move 2,-2\nrelease\nwait 0.2\n");
  expect_near(bench.thing().position(), 1.0f, 1.0f);
  EXPECT_EQ(releases, 0);
}

TEST(Drag, RaisesItsActionsOnPressEveryHeldFrameAndReleaseUntilUnsubscribed) {
  DragBench bench("Milk");
  int downs = 0;
  int moves = 0;
  int ups = 0;
  bench.drag().ActionDownEvent.subscribe([&] { ++downs; });
  // The id is kept because unsubscribing needs it.
  const int move_id = bench.drag().ActionMoveEvent.subscribe([&] { ++moves; });
  bench.drag().ActionUpEvent.subscribe([&] { ++ups; });
  // A hold presses, waits and releases in one step, so it gives one down and one up. Half a second
  // is 30 frames at 60 a second, hence the lower bound on moves.
  bench.run("hold 0,0 0.5\n");
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_GE(moves, 30);  // held still, the move step still runs every frame
  // Only the move handler is dropped. The second hold must still count a press, which shows that
  // the other subscriptions are untouched.
  bench.drag().ActionMoveEvent.unsubscribe(move_id);
  const int before = moves;
  bench.run("hold 0,0 0.2\n");
  EXPECT_EQ(moves, before);
  EXPECT_EQ(downs, 2);
}

// A tool of the test's own, to show what Drag does for any tool: "Whisk", held in -1 .. 1 x
// -2 .. 0.5, with no effects of its own.
bool whisk_done = false;
// Clears the flag, which outlives a single test, before registering the tool. first_time returns a
// reference, and Drag raises the flag through it, as none of the tool's own callbacks writes to
// it.
void add_whisk() {
  whisk_done = false;
  game::add_mixing_tool({.name = "Whisk",
                         .x_min = -1.0f,
                         .x_max = 1.0f,
                         .y_min = -2.0f,
                         .y_max = 0.5f,
                         .bar_every_frame = false,
                         .sound_fades_in = false,
                         .first_time = [](game::Drag&) -> bool& { return whisk_done; },
                         .set_up = [](game::Drag&) {},
                         .press = [](game::Drag&) {},
                         .release = [](game::Drag&) {}});
}

TEST(Drag, HoldsAToolNotTheFingerInsideItsRectangleAndTheReleaseStillGoesBackToThePress) {
  add_whisk();
  // Picked up at a point outside its rectangle, grabbed 0.2 right of its middle.
  DragBench bench("Whisk", {-2.5f, 3.0f, 0});
  bench.run("press -2.3,3\nmove -9,9\n");
  // The grab offset is 0.2,0, so the finger at -9,9 asks for -9.2,9, which is limited to the
  // corner -1,0.5. The opposite pull asks for 8.8,-9 and ends at 1,-2.
  expect_near(bench.thing().position(), -1.0f, 0.5f);
  bench.run("move 9,-9\n");
  expect_near(bench.thing().position(), 1.0f, -2.0f);
  // Inside the rectangle the grab offset still holds.
  bench.run("move 0.2,-1\n");
  expect_near(bench.thing().position(), 0.0f, -1.0f);
  bench.run("release\n");
  // The press position lies outside the rectangle, so the limits apply to the held tool and not to
  // its return.
  expect_near(bench.thing().position(), -2.5f, 3.0f);
  EXPECT_TRUE(whisk_done) << "held, it mixed";
}

TEST(Drag, AnyOtherNameFollowsTheFingerWithoutARectangle) {
  EXPECT_EQ(game::mixing_tool("Bowl"), nullptr);
  // The lookup minds case: "mixer" finds nothing, although "Mixer" is a tool.
  EXPECT_EQ(game::mixing_tool("mixer"), nullptr);
  DragBench bench("Bowl");
  bench.run("press 0,0\nmove -3,4.5\n");
  expect_near(bench.thing().position(), -3.0f, 4.5f);
}

TEST(Drag, TheMixerShowsItsHeldLookAndTheOtherWhenLetGoAndThePauseHoldsTheMixing) {
  DragBench bench("Mixer", {0.5f, -0.8f, 0});
  bench.run("press 0.5,-0.8\nwait 0.2\n");
  EXPECT_EQ(bench.look(), "look_0");
  bench.run("release\n");
  EXPECT_EQ(bench.look(), "look_1");
  // No wait after the release: sound, particles and both animators must already be off when it has
  // been handled.
  EXPECT_FALSE(bench.hum().is_playing());
  EXPECT_FALSE(bench.drag().Part->is_emitting());
  EXPECT_FALSE(bench.batter_animator().enabled());
  EXPECT_FALSE(bench.bar_animator().enabled());
}

TEST(Drag, TheMixerTiltsWhileHeldAndBackWhenLetGo) {
  DragBench bench("Mixer", {0.5f, -0.8f, 0});
  bench.run("press 0.5,-0.8\nwait 0.6\n");
  EXPECT_NEAR(bench.thing().euler_angles().z, 34.89f, 0.01f);
  bench.run("release\nwait 0.6\n");
  // The bench gives the mixer no tilt, so 27.66 is the tool's own resting angle and not a restored
  // starting one.
  EXPECT_NEAR(bench.thing().euler_angles().z, 27.66f, 0.01f);
}

TEST(Drag, TheBlenderRunsItsMovingChildWhileHeldAndShowsTheStillOneWhenLetGo) {
  {
    DragBench bench("Blender", {0.5f, -0.8f, 0});
    // Starts at the resting tilt; held, the blender turns upright to 0, and let go it comes back
    // to -53.28.
    bench.thing().set_euler_angles({0, 0, -53.28f});
    engine::Animator& running = bench.thing().child(0).require<engine::Animator>();
    engine::SpriteRenderer& still = bench.thing().child(1).require<engine::SpriteRenderer>();
    bench.run("press 0.5,-0.8\nwait 0.6\n");
    EXPECT_TRUE(running.enabled());
    EXPECT_FALSE(still.enabled());
    EXPECT_TRUE(bench.bar().active()) << "the first blend brings the bar";
    bench.run("wait 0.5\n");
    for (const char* under : {"Mix", "Drop"}) {
      // Compared exactly, so the fade must have reached 0 by now, 1.1 seconds into the hold, and
      // not merely come close.
      EXPECT_EQ(bench.h().runtime().require(under).require<engine::SpriteRenderer>().alpha(), 0.0f)
          << under << " gives way to the colour";
    }
    EXPECT_NEAR(bench.thing().euler_angles().z, 0.0f, 0.01f);
    bench.run("release\nwait 0.6\n");
    EXPECT_FALSE(running.enabled());
    EXPECT_TRUE(still.enabled());
    EXPECT_NEAR(bench.thing().euler_angles().z, -53.28f, 0.01f);
    EXPECT_FALSE(bench.drag().Part->is_emitting());
  }
}

TEST(Drag, HoldingTheMixerRunsBarBatterSoundAndParticlesOnEveryFrame) {
  DragBench bench("Mixer", {0.5f, -0.8f, 0});
  bench.run("press 0.5,-0.8\nwait 1.5\n");
  EXPECT_TRUE(bench.bar().active());
  EXPECT_TRUE(bench.bar_animator().enabled());
  EXPECT_TRUE(bench.batter_animator().enabled());
  EXPECT_TRUE(bench.hum().is_playing());
  EXPECT_TRUE(bench.drag().Part->is_emitting());
  // The batter began at alpha 0, so this shows it fading in during the hold.
  EXPECT_GT(bench.drag().mix3->require<engine::SpriteRenderer>().alpha(), 0.8f);
  EXPECT_EQ(bench.h().count("error"), 0);
}

TEST(Drag, TheMixersFirstTimeSetUpEmptiesTheBowlOnceAScene) {
  DragBench bench("Mixer", {0.5f, -0.8f, 0});
  bench.run("hold 0.5,-0.8 0.3\n");
  // This flag lives on the scene's controller, so the set-up is remembered for the scene and not
  // for a single press.
  EXPECT_TRUE(bench.mixing().CheckAni);
  // The layer's own flag is read, so the result does not depend on a parent being inactive.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(bench.bowl().BowlItems[i]->active_self()) << i;
  // Something put back in the bowl stays there on the next press: the set-up ran once.
  bench.bowl().BowlItems[0]->set_active(true);
  bench.run("hold 0.5,-0.8 0.3\n");
  EXPECT_TRUE(bench.bowl().BowlItems[0]->active_self());
  EXPECT_TRUE(bench.hum().is_paused() || !bench.hum().is_playing());
}

TEST(Drag, AToolWhoseSceneControllerIsMissingLogsAndStillFollowsTheFinger) {
  DragBench bench("Blender", {0.0f, -0.5f, 0}, /*controllers*/ false);
  // Announced before the script that causes it. The missing controller costs the tool its effects
  // but must not stop the drag.
  bench.h().expect_error("Drag, move: no ColorMixing in the scene");
  bench.run("press 0,-0.5\nmove 0.5,-0.8\n");
  expect_near(bench.thing().position(), 0.5f, -0.8f);
  // At least one, since the move step runs on every held frame and may log again.
  EXPECT_GE(bench.h().count("error"), 1);
}

}  // namespace
