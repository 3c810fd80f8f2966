// The colour scene's controller and its bowl, in a scene built here: the panel's scroll-in, the
// theme's dressing and way out, the choice of colour, the pour and the end of the blend.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/colour/ColorCol.h"
#include "game/colour/ColorMixing.h"
#include "game/drag/Drag.h"
#include "game/mixing/StopAni.h"
#include "game/state/GameManager.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using game::ColorMixing;
using game::GameManager;
using stage_test::add_sound;
using stage_test::add_sprite;
using stage_test::sprite_of;
using stage_test::Theme;

// Valid colours run from 0 to 2, so kColours itself is the first index with no entry; the
// out-of-range test passes it to "Bot" for exactly that reason.
constexpr int kColours = 3;

// The colour scene with three colours. The bottle waits up and to the left, out of the bowl's
// way, and hops to (0.92, 1.47), still clear of it; the bowl slides in from the right.
void build_colour_scene(engine::Scene& scene) {
  Object& camera = scene.create_object("Main Camera");
  engine::Camera& cam = camera.add<engine::Camera>();
  Object& stage = scene.create_object("Stage");
  // Added before the objects it refers to exist. Its fields are filled in further down, which
  // works because components are created only once the whole scene is built.
  auto& controller = stage.add<ColorMixing>();
  Object& sounds = stage_test::add_reactions(scene);

  Object& kitchen = scene.create_object("Kitchen");
  Object& plain = scene.create_object("Dressing Plain", &kitchen);
  Object& scoop = scene.create_object("Dressing Scoop", &kitchen);
  Object& unicorn = scene.create_object("Dressing Unicorn", &kitchen);
  // Only the plain dressing starts active, so the Scoop and Unicorn cases pass only if the
  // controller really swaps objects.
  scoop.set_active(false);
  unicorn.set_active(false);
  // The first and last slots hold the same object. Switching off the slots that were not chosen
  // must not end up hiding it: the Mermaid case expects the plain dressing to be showing.
  controller.Unicorn = {&plain, &scoop, &unicorn, &plain};

  Object& bowl = scene.create_object("Bowl");
  bowl.set_position({4.5f, -1.35f, 0});
  add_sprite(bowl, "bowl");
  auto& trigger = bowl.add<engine::BoxCollider>();
  // With the bowl at rest at (0, -1.35) this covers y from -2.1 to -0.6. The bottle is 1.8 high
  // and hops to y 1.47, so its lower edge is at 0.57 and only a drag can bring the two together.
  trigger.size = {2.6f, 1.5f};
  trigger.is_trigger = true;
  bowl.add<game::ColorCol>().Sounds = &sounds;
  add_sprite(scene.create_object("Mix", &bowl), "batter");
  Object& drop = scene.create_object("Drop", &bowl);
  // Starts transparent, so an alpha of 1 after a pour proves the drop was faded in, and an alpha
  // of 0 proves that nothing was poured.
  add_sprite(drop, "drop_scene").set_alpha(0.0f);
  controller.Drop = &drop;
  // AllAni, Bottles and Drops grow in step, so one index means the same colour in all three. Only
  // mix 0 starts active, matching the colour that holds before any choice.
  for (int i = 0; i < kColours; ++i) {
    Object& mix = scene.create_object("Mix " + std::to_string(i), &bowl);
    mix.set_active(i == 0);
    add_sprite(mix, "mix").set_alpha(0.0f);
    mix.add<engine::Animator>().set_enabled(false);
    mix.add<game::StopAni>();
    controller.AllAni.push_back(&mix);
    controller.Bottles.push_back({"bottle_" + std::to_string(i)});
    controller.Drops.push_back({"drop_" + std::to_string(i)});
  }
  Object& splash = scene.create_object("Splash", &bowl);
  splash.add<engine::ParticleEmitter>().preset = stage_test::stream_preset();
  // A looping sound does not end by itself, so silence at the end of the blend means that
  // something stopped it.
  add_sound(splash, true);
  scene.create_object("ParticleSystem11", &bowl).add<engine::ParticleEmitter>().preset =
      stage_test::stream_preset();

  Object& bottle = scene.create_object("ColorBot");
  bottle.set_position({-3.0f, 3.0f, 0});
  add_sprite(bottle, "bottle_scene");
  bottle.add<engine::BoxCollider>().size = {1.2f, 1.8f};
  bottle.add<game::Drag>();
  // The streams must be the bottle's only children and in colour order, since the tests reach the
  // stream of colour i as child(i).
  for (int i = 0; i < kColours; ++i) {
    Object& pour = scene.create_object("Pour " + std::to_string(i), &bottle);
    pour.add<engine::ParticleEmitter>().preset = stage_test::stream_preset();
    add_sound(pour);
  }
  controller.MainObj = &bottle;

  Object& bar = scene.create_object("LoadingBar");
  bar.set_active(false);
  bar.add<engine::Animator>().set_enabled(false);

  Object& blender = scene.create_object("Blender");
  blender.set_position({5.0f, 0.84f, 0});
  blender.add<engine::BoxCollider>().size = {1.0f, 3.0f};
  auto& blending = blender.add<game::Drag>();
  // Starts on colour 0's mix, which is right until a colour is picked; a pick has to move it to
  // that colour's entry in AllAni.
  blending.mix3 = controller.AllAni[0];
  blending.Bar = &bar;
  blending.Part = &splash.require<engine::ParticleEmitter>();
  scene.create_object("Running", &blender).add<engine::Animator>().set_enabled(false);
  add_sprite(scene.create_object("Still", &blender), "blender");

  Object& next = scene.create_object("Next");
  next.set_position({5.0f, -3.0f, 0});
  // A separate loop because Next is created after the mixes. Each mix gets the same button, since
  // the animation of whichever colour was chosen is the one that ends the blend.
  for (int i = 0; i < kColours; ++i) {
    controller.AllAni[i]->require<game::StopAni>().NextBtn = &next;
  }

  Object& panel = scene.create_object("Panel1");
  auto& scroll = panel.add<engine::ScrollView>();
  scroll.set_horizontal_normalized_position(1.0f);
  scroll.set_vertical_normalized_position(1.0f);
  controller.Panls = &panel;
  for (int i = 0; i < kColours; ++i) {
    Object& button_object = scene.create_object("Colour" + std::to_string(i), &panel);
    auto& button = button_object.add<engine::Button>();
    // The button calls "Bot" by name with its index, the same entry point the tests reach through
    // invoke.
    button.add_click(controller, "Bot", i);
    // Left off here so that a working button later on can only be the controller's doing once the
    // panel is in.
    button.set_enabled(false);
    controller.Allbtn.push_back(&button);
  }
  controller.Cam = &cam;
}

class ColourScene : public ::testing::Test {
 protected:
  ColourScene() : bench_("1.ColorMixing", build_colour_scene) {}

  // The lookup is dereferenced straight away, so call this only after the scene has been opened.
  ColorMixing& controller() { return *bench_.rt().find_component<ColorMixing>(); }
  engine::Button& button(int colour) {
    return bench_.object("Colour" + std::to_string(colour)).require<engine::Button>();
  }
  engine::ScrollView& panel() { return bench_.object("Panel1").require<engine::ScrollView>(); }
  Object& bottle() { return bench_.object("ColorBot"); }
  // Opens the scene and waits until the colour buttons work.
  void open_with_panel_in() {
    bench_.open();
    // The buttons are still dead at 2.4 s and work at 2.6 s, as the first test pins down, so a
    // shorter wait would make later clicks fail.
    bench_.run("wait 2.6\n");
  }

  stage_test::StageBench bench_;
};

TEST_F(ColourScene, TheColourButtonsAreDeadUntilThePanelHasGlidedInAndColourZeroHoldsMeanwhile) {
  // A leftover choice that this scene has no entry for; reading 0 after opening shows that the
  // scene resets it.
  GameManager::Instance().ColorVal = 4;
  bench_.open();
  EXPECT_EQ(GameManager::Instance().ColorVal, 0);

  // Halfway through the glide from 1 to 0: a tap does nothing.
  bench_.run("wait 1.5\n");
  // The readings fit a glide from 0.5 s to 2.5 s: at 1.5 s it is half done, at 2.4 s the buttons
  // are still off, and at 2.6 s it is over.
  EXPECT_NEAR(panel().horizontal_normalized_position(), 0.5f, 0.02f);
  EXPECT_FALSE(button(2).click());
  bench_.run("wait 0.9\n");
  EXPECT_FALSE(button(2).click());
  EXPECT_EQ(GameManager::Instance().ColorVal, 0);
  EXPECT_TRUE(controller().Panls->active());

  // In, exactly at its end, and every button works.
  bench_.run("wait 0.2\n");
  // Compared exactly, not nearly: the glide has to write its end value and not stop a rounding
  // error short of it.
  EXPECT_EQ(panel().horizontal_normalized_position(), 0.0f);
  EXPECT_EQ(panel().vertical_normalized_position(), 0.0f);
  for (int i = 0; i < kColours; ++i) EXPECT_TRUE(button(i).enabled()) << i;
  EXPECT_TRUE(button(2).click());
  EXPECT_EQ(GameManager::Instance().ColorVal, 2);
}

TEST_F(ColourScene, AFrameLongerThanTheWholeGlideLandsOnTheEndAndTheButtonsWorkAfterIt) {
  bench_.open();
  // Raises the limit on frame length above the 5 s step used below, so that the step is not cut
  // into something shorter than the glide.
  bench_.rt().set_max_frame_sec(10.0f);
  bench_.rt().step_frame(0.6f);
  EXPECT_GT(panel().horizontal_normalized_position(), 0.0f);
  // This one step runs far past the end of the glide, so the position has to be held at 0 and not
  // carried on below it.
  bench_.rt().step_frame(5.0f);
  EXPECT_EQ(panel().horizontal_normalized_position(), 0.0f);
  EXPECT_EQ(panel().vertical_normalized_position(), 0.0f);
  // Landing and enabling fall in different frames: the buttons are still off in the frame that
  // lands the panel and come on in the next one, however short it is.
  EXPECT_FALSE(button(0).enabled());
  bench_.rt().step_frame(1.0f / 60.0f);
  EXPECT_TRUE(button(0).enabled());
}

struct ThemeCase {
  stage_test::MaybeTheme theme;
  const char* dressing;
  // The scene Next opens; the colour scene itself when Next does nothing.
  const char* next_scene;
};
// GoogleTest prints a failing case through this operator; without it the parameter would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const ThemeCase& c) {
  return out << stage_test::theme_name(c.theme);
}

class ColourSceneThemes : public ColourScene, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ColourSceneThemes, DressTheKitchenAndLeaveTheirOwnWay) {
  const ThemeCase& c = GetParam();
  // Must come before open, because the dressing is checked as soon as the scene has loaded.
  stage_test::set_theme(c.theme);
  bench_.open();
  for (const char* dressing : {"Dressing Plain", "Dressing Unicorn", "Dressing Scoop"}) {
    // Checks all three dressings, so one left showing fails just as a missing one does. For
    // Mermaid only "Dressing Plain" may be found.
    EXPECT_EQ(bench_.rt().find(dressing) != nullptr, std::string(dressing) == c.dressing)
        << dressing;
  }
  // The bowl of batter comes to the middle.
  bench_.run("wait 1.1\n");
  EXPECT_NEAR(bench_.object("Bowl").position().x, 0.0f, 1e-4f);

  ASSERT_TRUE(bench_.rt().invoke(controller(), "Next", 0, "test"));
  bench_.run("wait 0.1\n");
  // In the Mermaid case this name is the scene's own: Next must leave it open, and the check below
  // wants that to happen without an error.
  EXPECT_EQ(bench_.scene(), c.next_scene);
  EXPECT_EQ(bench_.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ColourScene, ColourSceneThemes,
    ::testing::Values(ThemeCase{Theme::Plain, "Dressing Plain", "1.HandleMachine"},
                      ThemeCase{Theme::Scoop, "Dressing Scoop", "0.ScopeFill"},
                      ThemeCase{Theme::Unicorn, "Dressing Unicorn", "1.HandleMachine"},
                      ThemeCase{Theme::Mermaid, "Dressing Plain", "1.ColorMixing"}),
    [](const auto& param_info) {
      return std::string(stage_test::theme_name(param_info.param.theme));
    });

TEST_F(ColourScene, AChoiceDressesBottleAndDropHopsTheBottleUpAndClosesTheCameraIn) {
  open_with_panel_in();
  ASSERT_TRUE(button(2).click());
  EXPECT_EQ(sprite_of(bottle()), "bottle_2");
  EXPECT_EQ(controller().Drop->require<engine::SpriteRenderer>().sprite.name, "drop_2");
  EXPECT_FALSE(controller().Panls->active());
  // The pick must reach the blender as well; otherwise it would go on blending colour 0's mix
  // under a bottle of another colour.
  EXPECT_EQ(bench_.object("Blender").require<game::Drag>().mix3.get(),
            controller().AllAni[2].get());
  EXPECT_TRUE(controller().AllAni[2]->active());
  // The pick is a tagged debug line, not a bare number among the game's info lines.
  int picked_lines = 0;
  for (const engine::TraceEvent& e : bench_.h().events("log")) {
    EXPECT_NE(e.text("text"), "2");
    if (e.text("text") == "COLOUR: colour button 2 picked") {
      EXPECT_EQ(e.text("level"), "debug");
      ++picked_lines;
    }
  }
  EXPECT_EQ(picked_lines, 1);

  // The zoom steps are done in a quarter second; the glide down from 0.5 s to 1.5 s.
  const engine::Camera& cam = *controller().Cam;
  bench_.run("wait 0.35\n");
  // 0.35 s falls between the end of the zoom and the start of the glide, so the zoom is complete
  // while the camera is still at height 0. The next wait brings the time to 1.6 s, just after the
  // glide ends.
  EXPECT_NEAR(cam.zoom, 1.325f, 1e-4f);
  EXPECT_NEAR(cam.object().position().y, 0.0f, 1e-4f);
  bench_.run("wait 1.25\n");
  EXPECT_NEAR(cam.object().position().y, -0.7f, 1e-4f);
  EXPECT_NEAR(bottle().position().x, 0.92f, 1e-4f);
  EXPECT_NEAR(bottle().position().y, 1.47f, 1e-4f);
  EXPECT_EQ(bench_.errors(), 0);
}

TEST_F(ColourScene, AColourTheSceneHasNoEntryForIsLoggedAndChangesNothing) {
  open_with_panel_in();
  bench_.h().expect_error("Bot: index 3 is outside the array of 3 elements");
  EXPECT_FALSE(bench_.rt().invoke(controller(), "Bot", kColours, "test"));
  // An expected error is still counted, so this also shows that the bad index was logged once and
  // not repeated.
  EXPECT_EQ(bench_.errors(), 1);
  // The index has to be checked before anything is written: choice, bottle sprite and panel are
  // all as they were before the call.
  EXPECT_EQ(GameManager::Instance().ColorVal, 0);
  EXPECT_EQ(sprite_of(bottle()), "bottle_scene");
  EXPECT_TRUE(controller().Panls->active());
  // The child can still pick a real colour.
  EXPECT_TRUE(button(1).click());
  EXPECT_EQ(GameManager::Instance().ColorVal, 1);
}

class ColourPours : public ColourScene, public ::testing::WithParamInterface<int> {};

// The parameter is the colour tapped first; -1 is none.
TEST_P(ColourPours, TheBottleOnTheBowlPoursItsColourThenFliesOffAndTheBlenderHopsIn) {
  const int tapped = GetParam();
  // With no tap, colour 0 is what pours, because opening the scene set the choice to 0.
  const int poured = tapped < 0 ? 0 : tapped;
  open_with_panel_in();
  if (tapped >= 0) {
    ASSERT_TRUE(button(tapped).click());
  }
  bench_.run("wait 1.1\n");

  bench_.run("drag \"ColorBot\" \"Bowl\" 0.4\n");
  // Out of the finger at once: no drag, no collider, no snapping back.
  EXPECT_EQ(bottle().get<game::Drag>(), nullptr);
  EXPECT_FALSE(bottle().require<engine::BoxCollider>().enabled());
  bench_.run("wait 0.6\n");
  Object& stream = bottle().child(poured);
  EXPECT_TRUE(stream.require<engine::ParticleEmitter>().is_emitting());
  EXPECT_TRUE(stream.require<engine::AudioSource>().is_playing());
  for (int i = 0; i < kColours; ++i) {
    EXPECT_EQ(bottle().child(i).require<engine::ParticleEmitter>().is_emitting(), i == poured) << i;
  }

  bench_.run("wait 3.0\n");
  // Paused, not merely silent, shows that the end of the pour acted on the sound.
  EXPECT_TRUE(stream.require<engine::AudioSource>().is_paused());
  EXPECT_EQ(bench_.reactions_played(), 1);
  const auto& drop = controller().Drop->require<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(drop.alpha(), 1.0f);
  // Only a choice changes the drop's sprite. Without a tap colour 0 pours, yet the drop keeps
  // "drop_scene" and does not become "drop_0".
  EXPECT_EQ(drop.sprite.name, tapped < 0 ? "drop_scene" : "drop_" + std::to_string(tapped));

  bench_.run("wait 1.1\n");
  EXPECT_NEAR(bottle().position().x, 8.0f, 1e-4f);
  EXPECT_NEAR(bench_.object("Blender").position().x, 0.27f, 1e-4f);
  EXPECT_NEAR(bench_.object("Blender").position().y, 0.84f, 1e-4f);
  // Whatever the pour does to the bowl's size has to be undone by the time the blender arrives.
  EXPECT_NEAR(bench_.object("Bowl").local_scale().x, 1.0f, 1e-4f);
  EXPECT_EQ(bench_.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(ColourScene, ColourPours, ::testing::Values(-1, 1),
                         [](const auto& param_info) {
                           // Test names may not contain a minus sign, so -1 gets a name in words.
                           return param_info.param < 0
                                      ? std::string("BeforeAnyChoice")
                                      : "Colour" + std::to_string(param_info.param);
                         });

TEST_F(ColourScene, AColourTappedWhileTheBottlePoursTurnsStreamBottleAndDropAlike) {
  open_with_panel_in();
  bench_.run("drag \"ColorBot\" \"Bowl\" 0.4\nwait 1.0\n");
  // Makes sure the tap lands in the middle of a pour; otherwise the test could pass without ever
  // switching a running stream.
  ASSERT_TRUE(bottle().child(0).require<engine::AudioSource>().is_playing());
  // The panel is still up: the child taps a colour halfway through the pour.
  ASSERT_TRUE(button(2).click());
  bench_.run("wait 0.1\n");
  EXPECT_EQ(stage_test::sprite_of(bottle()), "bottle_2");
  EXPECT_EQ(controller().Drop->require<engine::SpriteRenderer>().sprite.name, "drop_2");
  for (int i = 0; i < kColours; ++i) {
    SCOPED_TRACE("stream " + std::to_string(i));
    // Particles and sound have to move together: stream 0 stops both and stream 2 starts both, so
    // no two colours pour at once.
    EXPECT_EQ(bottle().child(i).require<engine::ParticleEmitter>().is_emitting(), i == 2);
    EXPECT_EQ(bottle().child(i).require<engine::AudioSource>().is_playing(), i == 2);
  }
  // The pour still ends on time, with nothing left sounding.
  bench_.run("wait 2.5\n");
  // By now 1.0 + 0.1 + 2.5 = 3.6 s have passed since the drag, the same as the 0.6 + 3.0 s of an
  // undisturbed pour. The tap must not start the pour's time again.
  for (int i = 0; i < kColours; ++i) {
    EXPECT_FALSE(bottle().child(i).require<engine::AudioSource>().is_playing()) << i;
  }
  // A single reaction shows that changing colour halfway did not count as a second pour.
  EXPECT_EQ(bench_.reactions_played(), 1);
  EXPECT_EQ(bench_.errors(), 0);
}

TEST_F(ColourScene, EveryOtherNameInTheBowlIsIgnored) {
  open_with_panel_in();
  bench_.run("wait 1.1\n");
  // Drops the sounds recorded so far, so the count of 0 below speaks only for the objects created
  // here.
  bench_.h().clear_events();
  engine::Scene& scene = *bench_.rt().active_scene();
  // The names are exact: the large bowl's and the mould's pours answer only their own spelling.
  for (const char* name : {"Spoon", "colorbot", "bowllarge", "Mold"}) {
    Object& thing = scene.create_object(name);
    // The middle of the bowl at rest, so each object certainly touches the trigger. The wait above
    // makes sure the bowl has arrived first.
    thing.set_position({0.0f, -1.35f, 0});
    thing.add<engine::BoxCollider>();
  }
  bench_.run("wait 4\n");
  EXPECT_EQ(bench_.h().count("sound"), 0);
  EXPECT_EQ(bench_.errors(), 0);
  EXPECT_FLOAT_EQ(controller().Drop->require<engine::SpriteRenderer>().alpha(), 0.0f);
}

TEST_F(ColourScene, TheBlendsEndBringsNextAndTakesTheBlenderAndItsHumAway) {
  open_with_panel_in();
  ASSERT_TRUE(button(1).click());
  bench_.run("wait 1.1\ndrag \"ColorBot\" \"Bowl\" 0.4\nwait 4.7\n");

  // Held in the bowl, the blender blends colour 1 and its first go starts the bar.
  bench_.run("press \"Blender\"\nwait 0.5\n");
  EXPECT_TRUE(controller().CheckAni);
  EXPECT_TRUE(bench_.object("LoadingBar").active());
  const Object& splash = bench_.object("Splash");
  EXPECT_TRUE(splash.require<engine::AudioSource>().is_playing());

  // The colour's animation ends while the blender is still held.
  Object& mix = *controller().AllAni[1];
  // Called by hand in place of the animation's own end event, as the mix's Animator is given no
  // clip in this scene.
  ASSERT_TRUE(bench_.rt().invoke(mix.require<game::StopAni>(), "StopColor", 0, "animation"));
  bench_.run("wait 1.1\n");
  EXPECT_EQ(bench_.rt().find("Blender"), nullptr);
  EXPECT_EQ(bench_.rt().find("LoadingBar"), nullptr);
  EXPECT_EQ(bench_.rt().find("ParticleSystem11"), nullptr);
  EXPECT_FALSE(mix.require<engine::Animator>().enabled());
  EXPECT_FALSE(splash.require<engine::AudioSource>().is_playing());
  EXPECT_FALSE(splash.require<engine::ParticleEmitter>().is_emitting());
  EXPECT_NEAR(bench_.object("Next").position().x, 1.8f, 1e-4f);
  // One reaction belongs to the pour, as the pour test shows, and the second to the end of the
  // blend.
  EXPECT_EQ(bench_.reactions_played(), 2);
  // The finger lifts after the blender it was holding is gone; that has to pass without an error.
  bench_.run("release\n");
  EXPECT_EQ(bench_.errors(), 0);
}

}  // namespace
