/*
 * Exercises the tezlo helpers for sounds, particle bursts, timed moves, turns and scalings, and
 * component switches, against a small scene built in code. The fixture builds that scene before a
 * test body runs; the body then calls a helper and reads the result either from the harness's
 * event trace (sounds) or from the objects themselves. Helpers that animate are followed by
 * stepping simulated time, with readings partway and just past the end. Several helpers exist in
 * two forms, taking an object or its name, and the tests mix both on the same prop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/toolkit/tezlo.h"
#include "tests/support/Harness.h"

namespace {

using tezlo_namespace::tezlo;

// The odd spellings matter: "Click-12" has a capital and six names use an underscore. SetUp adds
// "click-12" and "Click-1" as decoys, so a lookup that ignored case or built names from a pattern
// would be caught.
const std::vector<std::string> kClickNames{"click-1",  "click-2",  "click-3", "click-4", "click-5",
                                           "click-6",  "click-7",  "click-8", "click-9", "click-10",
                                           "click-11", "Click-12", "click_1", "click_2", "click_3",
                                           "click_4",  "click_5",  "click_6"};
// The order is part of the test: entry i must be the recording of voice i in
// PraiseVoicesPlayTheirOwnRecording, since the two lists are compared as sequences.
const std::vector<std::string> kPraiseNames{
    "Amazing",   "Amazing you did it", "Fantastic",   "Great job",
    "Nice work", "Very good",          "Outstanding", "Splendid"};

// A scene with everything the fixed-name operations look for (and decoys with names close to
// theirs), and two props to animate.
class Toolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene& scene = h_.create_scene("Toolkit");
    // Every source gets the same clip, so plays can be told apart only by the object's name, which
    // is what sounds() returns.
    const auto sound = [&](const std::string& name) {
      scene.create_object(name).add<engine::AudioSource>().clip = engine::SoundRef{"sound"};
    };
    for (const auto& name : kClickNames) sound(name);
    for (const auto& name : kPraiseNames) sound(name);
    // The first two are the sounds the particle bursts play. The other three are decoys that no
    // test expects to hear.
    for (const char* name : {"particle_1", "particles_3", "particles_2", "click-12", "Click-1"}) {
      sound(name);
    }
    for (const char* name : {"particles_set_1", "particles_set_2", "last_2 (1)", "Hit_03"}) {
      scene.create_object(name).add<engine::ParticleEmitter>().preset = burst_;
    }
    // Prop carries one component for each switch test. Other is left bare on purpose: the error
    // test needs an object without a collider and without children.
    prop_ = &scene.create_object("Prop");
    prop_->set_position({1.0f, 2.0f, 3.0f});
    prop_->add<engine::BoxCollider>();
    prop_->add<engine::PressButton>();
    prop_->add<engine::SpriteRenderer>();
    other_ = &scene.create_object("Other");
    other_->set_position({7.0f, 8.0f, 9.0f});
  }

  // Object names of the sounds traced since the last clear_events(), in playing order and with
  // repeats.
  std::vector<std::string> sounds() const { return h_.texts("sound", "object"); }
  bool emitting(const char* name) {
    return h_.runtime().require(name).require<engine::ParticleEmitter>().is_emitting();
  }
  void step(double seconds) { h_.step_seconds(seconds); }

  support::Harness h_;
  // One preset shared by the four emitters.
  engine::ParticlesRef burst_{"burst", std::make_shared<engine::ParticlePreset>()};
  // Both point at objects of the scene that h_ runs, so they are set again for each test and hold
  // nothing alive.
  engine::Object* prop_ = nullptr;
  engine::Object* other_ = nullptr;
};

TEST_F(Toolkit, ClickPlaysOnlyTheEighteenClickSoundsAndEachOfThemComesUp) {
  // The fixed seed makes the run repeatable. With even picks, 600 draws over 18 names give about
  // 33 each, so a name that stays silent points to the pool and not to bad luck.
  engine::seed_random(7);
  for (int i = 0; i < 600; ++i) tezlo::click();

  const auto played = sounds();
  ASSERT_EQ(played.size(), 600u);
  const std::set<std::string> distinct(played.begin(), played.end());
  // Equality of the sets checks both directions: a decoy that played would add a name, and a click
  // that never came up would leave one out.
  EXPECT_EQ(distinct, std::set<std::string>(kClickNames.begin(), kClickNames.end()));
}

TEST_F(Toolkit, PraiseVoicesPlayTheirOwnRecording) {
  // Names of helpers and recordings differ in places: amazing_u plays "Amazing you did it" and
  // good_job plays "Great job". Keep this order in step with kPraiseNames.
  const std::vector<std::function<void()>> voices{
      tezlo::amazing, tezlo::amazing_u, tezlo::fantastic,   tezlo::good_job,
      tezlo::nice,    tezlo::very_good, tezlo::outstanding, tezlo::splendid};
  for (const auto& voice : voices) voice();
  EXPECT_EQ(sounds(), kPraiseNames);
}

TEST_F(Toolkit, ParticleBurstsPlayTheirSoundAndTheirEmitters) {
  struct Burst {
    std::function<void()> play;
    const char* sound;
    std::vector<const char*> emitters;
  };
  // The second and third bursts share the sound "particles_3" and differ only in their emitters,
  // so the sound alone would not tell them apart. "last_2 (1)" belongs to all three.
  const std::vector<Burst> bursts{
      {tezlo::particles_1, "particle_1", {"particles_set_1", "last_2 (1)"}},
      {tezlo::particles_2, "particles_3", {"particles_set_2", "last_2 (1)"}},
      {tezlo::particles_3, "particles_3", {"last_2 (1)"}},
  };
  for (const Burst& burst : bursts) {
    SCOPED_TRACE(burst.sound);
    // "last_2 (1)" would still be running from the burst before, so all emitters are stopped first
    // and whatever emits afterwards was started by this burst.
    for (const char* name : {"particles_set_1", "particles_set_2", "last_2 (1)"}) {
      h_.runtime().require(name).require<engine::ParticleEmitter>().stop();
    }
    h_.clear_events();
    burst.play();
    EXPECT_EQ(sounds(), (std::vector<std::string>{burst.sound}));
    for (const char* name : {"particles_set_1", "particles_set_2", "last_2 (1)"}) {
      // The view makes std::find compare text. Comparing two const char* would compare addresses,
      // which need not match for equal literals.
      const bool expected = std::find(burst.emitters.begin(), burst.emitters.end(),
                                      std::string_view(name)) != burst.emitters.end();
      EXPECT_EQ(emitting(name), expected) << name;
    }
  }
}

TEST_F(Toolkit, HitPutsTheSparkleExactlyWhereTheObjectIsAndPlaysIt) {
  prop_->set_position({-1.25f, 3.5f, 0.75f});
  tezlo::hit(*prop_);
  EXPECT_EQ(h_.runtime().require("Hit_03").position(), (engine::Vec3{-1.25f, 3.5f, 0.75f}));
  EXPECT_TRUE(emitting("Hit_03"));

  tezlo::hit("Other");
  EXPECT_EQ(h_.runtime().require("Hit_03").position(), (engine::Vec3{7.0f, 8.0f, 9.0f}));
}

TEST_F(Toolkit, MoveShortcutsAreLinearAndLeaveTheAxesTheyDoNotNameAlone) {
  struct Move {
    const char* name;
    std::function<void(engine::Object&)> by_object;
    std::function<void()> by_name;
    engine::Vec3 end;
  };
  // The last argument is the duration in seconds. The ends show which axes are kept: move leaves z
  // at 3, move_x leaves y and z, move_y leaves x and z, while move_to takes all three from the
  // other object.
  const std::vector<Move> moves{
      {"move",
       [](engine::Object& o) { tezlo::move(o, 5.0f, -2.0f, 2.0f); },
       [] { tezlo::move("Prop", 5.0f, -2.0f, 2.0f); },
       {5.0f, -2.0f, 3.0f}},
      {"move_x",
       [](engine::Object& o) { tezlo::move_x(o, 5.0f, 2.0f); },
       [] { tezlo::move_x("Prop", 5.0f, 2.0f); },
       {5.0f, 2.0f, 3.0f}},
      {"move_y",
       [](engine::Object& o) { tezlo::move_y(o, -2.0f, 2.0f); },
       [] { tezlo::move_y("Prop", -2.0f, 2.0f); },
       {1.0f, -2.0f, 3.0f}},
      {"move_to",
       [this](engine::Object& o) { tezlo::move_to(o, *other_, 2.0f); },
       [] { tezlo::move_to("Prop", "Other", 2.0f); },
       {7.0f, 8.0f, 9.0f}},
  };
  const engine::Vec3 start{1.0f, 2.0f, 3.0f};
  for (const Move& m : moves) {
    for (const bool by_name : {false, true}) {
      SCOPED_TRACE(std::string(m.name) + (by_name ? " by name" : " by object"));
      prop_->set_position(start);
      // The round before sent the other object to -9, so it has to be put back before move_to
      // reads it.
      other_->set_position({7.0f, 8.0f, 9.0f});
      by_name ? m.by_name() : m.by_object(*prop_);
      // The target of move_to is where the other object was at the call.
      other_->set_position({-9.0f, -9.0f, -9.0f});

      step(1.0);
      // One of two seconds has passed, so a linear move is at the midpoint: move_x from 1 to 5
      // stands at 3. An eased move could pass here too if it were symmetric. The margin covers
      // frame timing: move_to runs at 3 units a second, so 0.05 is about a sixtieth of a second.
      const engine::Vec3 half = start + (m.end - start) * 0.5f;
      EXPECT_NEAR(prop_->position().x, half.x, 0.05f);
      EXPECT_NEAR(prop_->position().y, half.y, 0.05f);
      EXPECT_NEAR(prop_->position().z, half.z, 0.05f);
      // 2.05 s in total, just past the end, where the position must be the target exactly and not
      // merely near it.
      step(1.05);
      EXPECT_EQ(prop_->position(), m.end);
    }
  }
}

TEST_F(Toolkit, ANewMoveReplacesTheRunningOneAndTheSameMoveAskedAgainChangesNothing) {
  prop_->set_position({0.0f, 0.0f, 0.0f});
  tezlo::move_x(*prop_, 10.0f, 2.0f);
  // If each call restarted the move from where the prop stood, a frame would cover only 1/120 of
  // the remaining way and x would be near 3.95 after 60 frames, outside the margin around 5.
  for (int frame = 0; frame < 60; ++frame) {
    tezlo::move_x(*prop_, 10.0f, 2.0f);
    step(1.0 / 60.0);
  }
  // Asked every frame and still on its first schedule: halfway after one of its two seconds.
  EXPECT_NEAR(prop_->position().x, 5.0f, 0.2f);

  // Moves replace each other even across axes. Had the x move gone on, its two seconds would be
  // over after this step and x would be 10.
  tezlo::move_y(*prop_, 4.0f, 1.0f);
  step(1.05);
  EXPECT_EQ(prop_->position().y, 4.0f);
  // The x move was replaced where it stood.
  EXPECT_NEAR(prop_->position().x, 5.0f, 0.2f);
}

TEST_F(Toolkit, RotateByTurnsOnceAroundAtSevenHundredDegreesASecondAndStartsOver) {
  for (const float turns : {1.0f, 2.0f}) {
    SCOPED_TRACE(turns);
    engine::Object& wheel = h_.runtime().active_scene()->create_object("Wheel");
    // One turn takes 360 / 700 = 0.514 s and two take 1.029 s. The speed is fixed, so more turns
    // make a longer cycle.
    const double cycle_sec = 360.0 * static_cast<double>(turns) / 700.0;
    tezlo::rotate_by(wheel, turns);

    step(cycle_sec / 2.0);
    // For two turns the expected reading is 360, compared as it stands and not modulo a full turn.
    EXPECT_NEAR(wheel.euler_angles().z, 180.0f * turns, 10.0f);
    // Past the end of a cycle it is back near the start, turning again.
    step(cycle_sec * 0.75);
    // 0.5 + 0.75 = 1.25 cycles, so a quarter of the way into the second one: 90 degrees for one
    // turn, 180 for two.
    EXPECT_NEAR(wheel.euler_angles().z, 90.0f * turns, 10.0f);
    step(cycle_sec * 3.0);
    EXPECT_NEAR(wheel.euler_angles().z, 90.0f * turns, 10.0f);
    // The turning never ends by itself, so the wheel is destroyed in mid-turn and a frame is run
    // without it.
    wheel.destroy();
    step(1.0 / 60.0);
  }
}

TEST_F(Toolkit, PopUpPulsesUntilPopStopSettlesTheScaleBackToOne) {
  // The scale goes linearly from 1 to 0.8 in half a second and back in the next half. At 1.25 s it
  // is halfway down again, at 0.9.
  tezlo::pop_up(*prop_);
  step(0.5);
  EXPECT_NEAR(prop_->local_scale().x, 0.8f, 0.01f);
  EXPECT_NEAR(prop_->local_scale().y, 0.8f, 0.01f);
  step(0.5);
  EXPECT_NEAR(prop_->local_scale().x, 1.0f, 0.01f);
  step(0.25);
  EXPECT_NEAR(prop_->local_scale().x, 0.9f, 0.01f);

  tezlo::pop_Stop("Prop");
  step(0.12);
  EXPECT_EQ(prop_->local_scale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
  // A further second would show a pulse that had only been paused.
  step(1.0);
  EXPECT_EQ(prop_->local_scale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(Toolkit, ScaleShortcutsChangeOnlyTheirAxes) {
  // Three different values, so an axis changed by mistake shows. Each later expectation builds on
  // the result before it, and z stays 4 throughout.
  prop_->set_local_scale({2.0f, 3.0f, 4.0f});
  tezlo::scale_x(*prop_, 1.0f, 0.5f);
  step(0.55);
  EXPECT_EQ(prop_->local_scale(), (engine::Vec3{1.0f, 3.0f, 4.0f}));
  tezlo::scale_y("Prop", 1.0f, 0.5f);
  step(0.55);
  EXPECT_EQ(prop_->local_scale(), (engine::Vec3{1.0f, 1.0f, 4.0f}));
  tezlo::scale(*prop_, 5.0f, 6.0f, 0.5f);
  step(0.55);
  EXPECT_EQ(prop_->local_scale(), (engine::Vec3{5.0f, 6.0f, 4.0f}));
}

TEST_F(Toolkit, ShakeSwingsToItsAngleAndStartsOverFromWhereItBegan) {
  tezlo::shake_z(*prop_, 20.0f, 1.0f);
  step(0.5);
  EXPECT_NEAR(prop_->euler_angles().z, 10.0f, 0.5f);
  // 1.25 s in total: the second swing is a quarter through, 20 * 0.25 = 5. A shake that swung back
  // instead of starting over would read 15.
  step(0.75);
  EXPECT_NEAR(prop_->euler_angles().z, 5.0f, 0.5f);

  tezlo::shake(*prop_, 10.0f, 30.0f, 1.0f);
  step(0.5);
  EXPECT_NEAR(prop_->euler_angles().x, 5.0f, 0.5f);
  EXPECT_NEAR(prop_->euler_angles().y, 15.0f, 0.5f);
}

TEST_F(Toolkit, SwitchesTurnTheirComponentOnAndOffInBothForms) {
  struct Switch {
    const char* name;
    std::function<void(engine::Object&)> on;
    std::function<void(std::string_view)> off_by_name;
    // Returning the base class lets one loop check enabled() on three component types. The lambdas
    // below spell out the reference return type because a deduced one would be a copy.
    std::function<engine::Component&(engine::Object&)> component;
  };
  const std::vector<Switch> switches{
      {"collider", [](engine::Object& o) { tezlo::col_on(o); },
       [](std::string_view n) { tezlo::col_off(n); },
       [](engine::Object& o) -> engine::Component& { return o.require<engine::BoxCollider>(); }},
      {"press button", [](engine::Object& o) { tezlo::but_on(o); },
       [](std::string_view n) { tezlo::but_off(n); },
       [](engine::Object& o) -> engine::Component& { return o.require<engine::PressButton>(); }},
      {"sprite", [](engine::Object& o) { tezlo::sprite_on(o); },
       [](std::string_view n) { tezlo::sprite_off(n); },
       [](engine::Object& o) -> engine::Component& { return o.require<engine::SpriteRenderer>(); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    // Off comes first, so the on call that follows has something to change.
    s.off_by_name("Prop");
    EXPECT_FALSE(s.component(*prop_).enabled());
    s.on(*prop_);
    EXPECT_TRUE(s.component(*prop_).enabled());
  }
  // Below the range of a signed 16-bit number, so a sorting order stored that narrowly would not
  // come back intact.
  tezlo::layer(*prop_, -40000);
  EXPECT_EQ(prop_->require<engine::SpriteRenderer>().sorting_order, -40000);
  tezlo::layer("Prop", 12);
  EXPECT_EQ(prop_->require<engine::SpriteRenderer>().sorting_order, 12);
}

TEST_F(Toolkit, MovePathTravelsThePointsAtOneSpeedAndGivesWayToTheNextMove) {
  // An L of two legs, 3 and 1 units long.
  engine::Object& path = h_.runtime().active_scene()->create_object("Route");
  // The route's children are its points, in the order they are created.
  for (const engine::Vec3 p :
       {engine::Vec3{0, 0, 0}, engine::Vec3{3, 0, 0}, engine::Vec3{3, 1, 0}}) {
    h_.runtime().active_scene()->create_object("Point", &path).set_position(p);
  }
  prop_->set_position({-5.0f, -5.0f, 0.0f});

  // The last argument is a speed in units a second, unlike the seconds of the other moves. Four
  // units at 2 take 2 s: after 1 s the prop is 2 along the first leg, and after 1.75 s it has gone
  // 3.5, half a unit up the second.
  tezlo::move_path(*prop_, "Route", 2.0f);
  // The prop jumps to the first point during the call, before any time passes.
  EXPECT_EQ(prop_->position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
  step(1.0);
  EXPECT_NEAR(prop_->position().x, 2.0f, 0.05f);
  EXPECT_NEAR(prop_->position().y, 0.0f, 1e-4f);
  step(0.75);
  EXPECT_NEAR(prop_->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(prop_->position().y, 0.5f, 0.05f);
  // Asking for the same path again does not start it over.
  tezlo::move_path("Prop", "Route", 2.0f);
  step(0.3);
  EXPECT_EQ(prop_->position(), (engine::Vec3{3.0f, 1.0f, 0.0f}));

  // A move started halfway takes over and the path lets go.
  tezlo::move_path(*prop_, "Route", 2.0f);
  step(0.5);
  tezlo::move_y(*prop_, -3.0f, 0.5f);
  const float x_when_replaced = prop_->position().x;
  step(1.0);
  EXPECT_EQ(prop_->position().y, -3.0f);
  // Exact equality, because nothing may write x any more. A path still running would have carried
  // it on to 3.
  EXPECT_EQ(prop_->position().x, x_when_replaced);
}

TEST_F(Toolkit, CallOutFunSpringsDownHoldsAndSpringsUp) {
  prop_->set_position({1.0f, 6.0f, 3.0f});
  tezlo::call_out_fun(*prop_);

  float lowest = 6.0f;
  // 63 frames are 1.05 s, enough for the first spring to finish. The lowest point is tracked frame
  // by frame because the overshoot is over by the last reading.
  for (int frame = 0; frame < 63; ++frame) {
    step(1.0 / 60.0);
    lowest = std::min(lowest, prop_->position().y);
  }
  // The spring overshoots on its way and settles exactly on the target.
  EXPECT_LT(lowest, 1.0f);
  EXPECT_EQ(prop_->position(), (engine::Vec3{1.0f, 1.0f, 3.0f}));
  // The second spring starts 2 s after the first.
  step(0.9);
  // 1.95 s after the call, still holding. The next reading is at 2.1 s, with the second spring
  // under way, and the last at 3.1 s, settled on 4 and not on the starting height of 6.
  EXPECT_EQ(prop_->position().y, 1.0f);
  step(0.15);
  EXPECT_GT(prop_->position().y, 1.0f);
  step(1.0);
  EXPECT_EQ(prop_->position(), (engine::Vec3{1.0f, 4.0f, 3.0f}));
}

TEST_F(Toolkit, AMissingObjectOrComponentIsAnEngineError) {
  EXPECT_THROW(tezlo::move("Nobody", 1.0f, 1.0f, 1.0f), engine::EngineError);
  EXPECT_THROW(tezlo::col_on(*other_), engine::EngineError);
  // Other exists but has no children, so it offers no points to travel.
  EXPECT_THROW(tezlo::move_path(*prop_, "Other", 1.0f), engine::EngineError);
  // Switching the sparkle off is enough for hit to treat it as missing.
  h_.runtime().require("Hit_03").set_active(false);
  EXPECT_THROW(tezlo::hit(*prop_), engine::EngineError);
}

}  // namespace
