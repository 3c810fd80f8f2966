/*
 * Plays tweens on a small stage at fixed frames and compares the animated values on the way and at
 * the end. The tables hold functions that start a tween, and each case runs on a fresh stage so
 * that nothing carries over. Values on the way are compared with a tolerance, because frame times
 * add up with rounding, while end values are largely compared exactly, because a tween has to land
 * on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/HashTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenStage.h"

using namespace engine;
using tween_test::expect_near;
using tween_test::kDt;
using tween_test::Stage;

namespace {

// A stage whose object carries every component a tween can animate.
struct Parts : Stage {
  // The base class is built first, so obj already exists when these initialisers run. The object
  // owns the components; the members are only references to them.
  SpriteRenderer& sprite = obj.add<SpriteRenderer>();
  AudioSource& audio = obj.add<AudioSource>();
  Image& image = obj.add<Image>();
};

}  // namespace

TEST(TweenKinds, EveryKindEndsExactlyOnItsTarget) {
  struct Case {
    std::string name;
    std::function<void(Parts&)> start;
    // Single numbers such as alpha or volume are read into the x of a Vec3, so that one comparison
    // serves every kind.
    std::function<Vec3(Parts&)> read;
    Vec3 expected;
  };
  const auto position = [](Parts& p) { return p.obj.position(); };
  const auto euler = [](Parts& p) { return p.obj.euler_angles(); };
  const auto scale = [](Parts& p) { return p.obj.local_scale(); };
  const Case cases[] = {
      {"move",
       [](Parts& p) {
         // The target has no z, which makes it 0, and the move writes all three axes: the starting
         // z of 0.7 is lost. The next two cases show the opposite for a single axis.
         tween::move(p.obj, {0.3f, -1.7f}, 0.7f);
       },
       position,
       {0.3f, -1.7f, 0.0f}},
      {"move x keeps y and z",
       [](Parts& p) { tween::move_x(p.obj, 3.3f, 0.7f); },
       position,
       {3.3f, 0.2f, 0.7f}},
      {"move y keeps x and z",
       [](Parts& p) { tween::move_y(p.obj, -2.9f, 0.7f); },
       position,
       {0.1f, -2.9f, 0.7f}},
      {"jump",
       [](Parts& p) {
         // OutBack runs past its end value and comes back, so this also checks that overshoot
         // leaves no remainder in the landing.
         tween::jump(p.obj, {2.1f, 0.4f}, 1.3f, 2, 0.7f).ease(Ease::OutBack);
       },
       position,
       {2.1f, 0.4f, 0.0f}},
      {"rotate",
       [](Parts& p) {
         tween::rotate(p.obj, {0, 0, 10.0f}, 0.7f);
       },
       euler,
       {0.0f, 0.0f, 10.0f}},
      {"scale of two numbers has z 0",
       [](Parts& p) {
         tween::scale(p.obj, {2.3f, 0.6f}, 0.7f);
       },
       scale,
       {2.3f, 0.6f, 0.0f}},
      {"punch scale",
       [](Parts& p) {
         // A punch has no target of its own. It must return exactly to the value it started from,
         // here the scale set in the loop below.
         tween::punch_scale(p.obj, {0.2f, 0.2f, 0}, 0.7f, 10, 1.0f);
       },
       scale,
       {1.1f, 0.9f, 1.0f}},
      {"punch rotation",
       [](Parts& p) {
         // As with the scale, the end is the start, 350 degrees.
         tween::punch_rotation(p.obj, {0, 0, 15.0f}, 0.7f, 7, 0.5f);
       },
       euler,
       {0.0f, 0.0f, 350.0f}},
      {"fade",
       [](Parts& p) { tween::fade(p.sprite, 0.35f, 0.7f); },
       [](Parts& p) { return Vec3{p.sprite.alpha()}; },
       {0.35f}},
      {"volume",
       [](Parts& p) { tween::volume(p.audio, 0.3f, 0.7f); },
       [](Parts& p) { return Vec3{p.audio.volume()}; },
       {0.3f}},
      {"fill",
       [](Parts& p) { tween::fill(p.image, 0.65f, 0.7f); },
       [](Parts& p) { return Vec3{p.image.fill_amount()}; },
       {0.65f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p;
    // The starting values are uneven on purpose for the comparison: an axis that is wrongly
    // written, or wrongly left alone, shows up in the result.
    p.obj.set_position({0.1f, 0.2f, 0.7f});
    p.obj.set_euler_angles({0, 0, 350.0f});
    p.obj.set_local_scale({1.1f, 0.9f, 1.0f});
    p.sprite.set_alpha(0.9f);
    p.audio.set_volume(0.8f);
    p.image.set_fill_amount(0.1f);
    c.start(p);
    p.run_for(0.35f);
    EXPECT_NE(c.read(p), c.expected) << "half-way it is still on its way";
    // 0.35 + 0.4 = 0.75 s, a little more than the 0.7 s of the tween, so rounding in the summed
    // frames cannot leave it unfinished.
    p.run_for(0.4f);
    EXPECT_EQ(c.read(p), c.expected);
    // A finished tween is also taken off the running list.
    EXPECT_EQ(p.rt.tweens().running(), 0u);
  }
}

TEST(TweenMove, LocalMovesInTheParentsSpace) {
  Stage st;
  Object& child = st.scene.create_object("Child", &st.obj);
  st.obj.set_position({5, 0, 0});
  st.obj.set_local_scale({2, 2, 1});
  tween::move_x(child, 1.5f, 0.5f).local();
  // Without local() the same kind of call works in world space, so the two tweens drive one child
  // in two different spaces.
  tween::move_y(child, 1.0f, 0.5f);
  st.run_for(0.5f);
  EXPECT_EQ(child.local_position().x, 1.5f);
  // World x is 5 + 2 * 1.5 = 8, from the parent's position and scale. World y is the 1.0 that was
  // asked for, whatever the parent's scale.
  expect_near(child.position(), {8.0f, 1.0f, 0.0f});
}

TEST(TweenMove, ReadsItsStartValueWhenItsDelayEnds) {
  Stage st;
  tween::move_x(st.obj, 10.0f, 1.0f).ease(Ease::Linear).delay(0.5f);
  st.run_for(0.25f);
  EXPECT_EQ(st.obj.position().x, 0.0f);
  // The object is moved during the delay. A start value read when the tween was made would be 0,
  // and the checks below would fail.
  st.obj.set_position({4.0f, 0, 0});
  st.run_for(0.25f);
  EXPECT_NEAR(st.obj.position().x, 4.0f, 1e-4f);
  st.run_for(0.5f);
  // Half-way from 4 to 10 on a straight line is 7; from 0 it would be 5.
  EXPECT_NEAR(st.obj.position().x, 7.0f, 1e-4f);
  st.run_for(0.5f);
  EXPECT_EQ(st.obj.position().x, 10.0f);
}

TEST(TweenMove, UsesTheDefaultCurveUnlessItNamesOne) {
  struct Case {
    std::string name;
    std::function<void(Stage&)> start;
    // At half time out-quad gives 1 - 0.5 * 0.5 = 0.75, linear 0.5 and in-quad 0.5 * 0.5 = 0.25,
    // so each curve is told apart by one number.
    float x_half_way;
  };
  const Case cases[] = {
      {"default is out-quad", [](Stage& s) { tween::move_x(s.obj, 1.0f, 1.0f); }, 0.75f},
      {"default as set",
       [](Stage& s) {
         s.rt.tweens().set_default_ease(Ease::Linear);
         tween::move_x(s.obj, 1.0f, 1.0f);
       },
       0.5f},
      {"a named curve wins",
       [](Stage& s) {
         s.rt.tweens().set_default_ease(Ease::Linear);
         tween::move_x(s.obj, 1.0f, 1.0f).ease(Ease::InQuad);
       },
       0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    c.start(st);
    st.run_for(0.5f);
    EXPECT_NEAR(st.obj.position().x, c.x_half_way, 1e-4f);
  }
}

TEST(TweenMove, LaterStartedTweenOnTheSameValueWritesLast) {
  Stage st;
  const TweenHandle first = tween::move_x(st.obj, 10.0f, 1.0f).ease(Ease::Linear);
  tween::move_x(st.obj, -10.0f, 1.0f).ease(Ease::Linear);
  st.run_for(0.5f);
  EXPECT_TRUE(first.is_playing()) << "tweens on one value do not cancel each other";
  // Both tweens write x in each frame. The one started later writes second, so its negative value
  // is the one that remains.
  EXPECT_LT(st.obj.position().x, 0.0f);
  st.run_for(0.5f);
  EXPECT_EQ(st.obj.position().x, -10.0f);
}

TEST(TweenLoops, EachLoopKindPlaysItsWay) {
  struct Case {
    LoopKind kind;
    // At 1.25 s the second loop is a quarter done. Restart begins again at 0 and shows 0.25, Yoyo
    // runs back from 1 and shows 0.75, and Incremental goes on from 1 and shows 1.25.
    float x_in_second_loop;  // a quarter into it
    // After two loops Yoyo is back at its start and Incremental has travelled the distance twice.
    float x_at_end;
  };
  const Case cases[] = {
      {LoopKind::Restart, 0.25f, 1.0f},
      {LoopKind::Yoyo, 0.75f, 0.0f},
      {LoopKind::Incremental, 1.25f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Stage st;
    const TweenHandle h = tween::move_x(st.obj, 1.0f, 1.0f).ease(Ease::Linear).loops(2, c.kind);
    st.run_for(0.5f);
    EXPECT_NEAR(st.obj.position().x, 0.5f, 1e-4f);
    st.run_for(0.75f);
    EXPECT_NEAR(st.obj.position().x, c.x_in_second_loop, 1e-4f);
    st.run_for(0.75f);
    EXPECT_EQ(st.obj.position().x, c.x_at_end);
    EXPECT_FALSE(h.is_playing());
  }
}

TEST(TweenLoops, TimePastALoopOrDelayIsCarriedOver) {
  struct Case {
    std::string name;
    std::function<void(Object&)> start;
    // The 0.04 s left over is 0.4 of the next 0.1 s. That gives 0.4 going forwards and 1 - 0.4 =
    // 0.6 for the way back of a yoyo. If the leftover were dropped, x would sit at a loop's edge.
    float x_after_two_frames;
  };
  // Frames of 0.07 s against loops or a delay of 0.1 s: the second frame ends 0.04 s past it.
  const Case cases[] = {
      {"restart",
       [](Object& o) {
         tween::move_x(o, 1.0f, 0.1f).ease(Ease::Linear).loops(3, LoopKind::Restart);
       },
       0.4f},
      {"yoyo",
       [](Object& o) { tween::move_x(o, 1.0f, 0.1f).ease(Ease::Linear).loops(3, LoopKind::Yoyo); },
       0.6f},
      {"delay", [](Object& o) { tween::move_x(o, 1.0f, 0.1f).ease(Ease::Linear).delay(0.1f); },
       0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    c.start(st.obj);
    st.rt.step_frame(0.07f);
    st.rt.step_frame(0.07f);
    EXPECT_NEAR(st.obj.position().x, c.x_after_two_frames, 1e-4f);
  }
}

TEST(TweenLoops, ForeverNeverFinishes) {
  Stage st;
  int completions = 0;
  // A loop count of -1 means no end: 10 s hold 40 passes of 0.25 s and none of them counts as a
  // completion.
  const TweenHandle h =
      tween::scale(st.obj, {2, 2, 1}, 0.25f).loops(-1, LoopKind::Yoyo).on_complete([&] {
        ++completions;
      });
  st.run_for(10.0f);
  EXPECT_TRUE(h.is_playing());
  EXPECT_EQ(completions, 0);
}

TEST(TweenJump, ArcsAsHighAsThePowerAndLandsOnTheEnd) {
  struct Case {
    int jumps;
    Ease ease;
    float at_sec;
    // Within one jump the height is 4 * power * p * (1 - p), with p the progress of that jump. A
    // quarter of the way through a single jump, 4 * 1.5 * 0.25 * 0.75 = 1.125. With two jumps the
    // same moment is the top of the first, 1.5, and half time is the landing between them, 0.
    Vec3 expected;
  };
  const Case cases[] = {
      {1, Ease::Linear, 0.5f, {1.0f, 1.5f, 0}},
      {1, Ease::Linear, 0.25f, {0.5f, 1.125f, 0}},
      {2, Ease::Linear, 0.25f, {0.5f, 1.5f, 0}},
      {2, Ease::Linear, 0.5f, {1.0f, 0.0f, 0}},
      // The eased progress (a quarter, at half time) drives the travel and the arc alike.
      {1, Ease::InQuad, 0.5f, {0.5f, 1.125f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.jumps) + " jumps at " + std::to_string(c.at_sec));
    Stage st;
    tween::jump(st.obj, {2, 0, 0}, 1.5f, c.jumps, 1.0f).ease(c.ease);
    st.run_for(c.at_sec);
    expect_near(st.obj.position(), c.expected);
    st.run_for(1.0f - c.at_sec);
    EXPECT_EQ(st.obj.position(), (Vec3{2, 0, 0}));
  }
}

TEST(TweenRotate, TurnsTheShortestWayOnEachAxis) {
  struct Case {
    float from;
    float to;
    float half_way;
  };
  const Case cases[] = {
      {350.0f, 10.0f, 0.0f},   // +20 through 0, not -340
      {10.0f, 350.0f, 0.0f},   // -20
      {0.0f, 270.0f, 315.0f},  // -90
      {90.0f, 180.0f, 135.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Stage st;
    // Two axes turn at once, to show that each one picks its own short way.
    st.obj.set_euler_angles({c.from, 0, c.from});
    tween::rotate(st.obj, {c.to, 0, c.to}, 1.0f).ease(Ease::Linear);
    st.run_for(0.5f);
    // delta_angle compares angles around the circle, so a half-way reading just below 360 counts
    // as close to 0.
    EXPECT_NEAR(delta_angle(st.obj.euler_angles().z, c.half_way), 0.0f, 1e-3f);
    EXPECT_NEAR(delta_angle(st.obj.euler_angles().x, c.half_way), 0.0f, 1e-3f);
    st.run_for(0.5f);
    EXPECT_EQ(st.obj.euler_angles(), (Vec3{c.to, 0, c.to}));
  }
}

TEST(TweenPunch, SwingsOutAndBackPastTheStartAsFarAsItsElasticity) {
  struct Case {
    float elasticity;
    bool dips_below_start;
  };
  const Case cases[] = {{1.0f, true}, {0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elasticity);
    Stage st;
    tween::punch_scale(st.obj, {0.5f, 0.5f, 0}, 1.0f, 4, c.elasticity).ease(Ease::Linear);
    float highest = 1.0f;
    float lowest = 1.0f;
    // Stepping by single frames through the full second catches the extremes of the swing, which a
    // check at a few moments could miss.
    for (int frame = 0; frame < 60; ++frame) {
      st.rt.step_frame(kDt);
      highest = std::max(highest, st.obj.local_scale().x);
      lowest = std::min(lowest, st.obj.local_scale().x);
    }
    EXPECT_GT(highest, 1.4f);
    // The scale starts at 1 and the punch is 0.5, so the first swing has to come close to 1.5 but
    // must not pass it.
    EXPECT_LE(highest, 1.5f);
    if (c.dips_below_start) {
      EXPECT_LT(lowest, 0.75f);
    } else {
      // With no elasticity the swing back stops at the start value, so the lowest scale seen is
      // exactly 1.
      EXPECT_EQ(lowest, 1.0f);
    }
    EXPECT_EQ(st.obj.local_scale(), (Vec3{1, 1, 1}));
  }
}

TEST(TweenTarget, AGoneTargetEndsTheTweenSilently) {
  struct Case {
    std::string name;
    std::function<TweenHandle(Parts&)> start;
    std::function<void(Parts&)> take_away;
  };
  const auto move = [](Parts& p) { return tween::move_x(p.obj, 1.0f, 1.0f); };
  const auto fade = [](Parts& p) { return tween::fade(p.sprite, 0.0f, 1.0f); };
  const Case cases[] = {
      {"move, object destroyed", move, [](Parts& p) { p.obj.destroy(); }},
      {"move, parent destroyed", move, [](Parts& p) { p.obj.parent()->destroy(); }},
      {"fade, object destroyed", fade, [](Parts& p) { p.obj.destroy(); }},
      {"fade, component removed", fade, [](Parts& p) { p.obj.remove(p.sprite); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p;
    // Each case gets a parent, because one of them destroys it to take the target away indirectly.
    p.obj.set_parent(&p.scene.create_object("Parent"));
    int completions = 0;
    const TweenHandle h = c.start(p).on_complete([&] { ++completions; });
    // Taken away in the frame before the last: destruction waits for the end of the frame,
    // the tween does not.
    p.run_for(1.0f - kDt);
    c.take_away(p);
    // Long enough for the tween to have finished had its target stayed, so the missing completion
    // is a real result and not one still to come.
    p.run_for(1.0f);
    EXPECT_FALSE(h.is_playing());
    EXPECT_EQ(completions, 0);
    // "Silently" covers the log too: losing the target is not an engine error.
    EXPECT_EQ(p.rt.error_count(), 0);
    EXPECT_EQ(p.rt.tweens().running(), 0u);
  }
}

TEST(TweenCompletion, RunsOnceAfterTheLastLoop) {
  Stage st;
  int completions = 0;
  // The callback belongs to the whole tween, not to a loop: three loops of 0.5 s put it at 1.5 s,
  // so there is none at 1.45 s and exactly one 0.05 s later.
  tween::move_x(st.obj, 1.0f, 0.5f).loops(3).on_complete([&] {
    ++completions;
    // The next step starts from where this one ended.
    tween::move_y(st.obj, 2.0f, 0.5f);
  });
  st.run_for(1.45f);
  EXPECT_EQ(completions, 0);
  st.run_for(0.05f);
  EXPECT_EQ(completions, 1);
  // Leaves the tween started inside the callback time to finish, and shows that the first one does
  // not complete again.
  st.run_for(1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(st.obj.position(), (Vec3{1, 2, 0}));
}

TEST(TweenCompletion, AnEngineErrorInItIsLoggedAndTheGameGoesOn) {
  Stage st;
  Object& other = st.scene.create_object("Other");
  // Both tweens end in the same frame, and this one was started first. Its failing callback must
  // not keep the other's from running.
  tween::move_x(st.obj, 1.0f, 0.5f).on_complete([] { fail("no active object named \"Cone\""); });
  bool other_completed = false;
  tween::move_x(other, 1.0f, 0.5f).on_complete([&] { other_completed = true; });
  st.run_for(0.5f);
  EXPECT_EQ(st.rt.error_count(), 1);
  EXPECT_TRUE(other_completed);
  // A new tween on the same object shows that tweening still works after the error, and the count
  // stays at 1.
  tween::move_x(st.obj, 3.0f, 0.5f);
  st.run_for(0.5f);
  EXPECT_EQ(st.obj.position().x, 3.0f);
  EXPECT_EQ(st.rt.error_count(), 1);
}

namespace {

// A tween belongs to its target's runtime: started while another runtime is current, it still
// runs, and ends, with the one its object lives in.
TEST(Tween, RunsOnItsTargetsRuntimeWhicheverRuntimeIsCurrent) {
  Runtime home;
  Object& cup = home.create_empty_scene("Home").create_object("Cup");
  Runtime other;
  // Creating the second runtime made it the current one. The test depends on this, so it is
  // asserted first.
  ASSERT_EQ(&Runtime::current(), &other);
  tween::move_x(cup, 2.0f, 1.0f).ease(Ease::Linear);
  hash_tween::scale(cup, {.x = 2.0f, .time = 1.0f});
  // Both ways of starting a tween are counted on the runtime that owns the cup.
  EXPECT_EQ(home.tweens().running(), 2u);
  EXPECT_EQ(other.tweens().running(), 0u);
  // Only the home runtime is stepped. 30 frames are half of the second, so x should be near 1,
  // well above the bound below.
  for (int i = 0; i < 30; ++i) home.step_frame(kDt);
  EXPECT_GT(cup.position().x, 0.5f);
}

}  // namespace
