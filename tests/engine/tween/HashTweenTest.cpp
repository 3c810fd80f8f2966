/*
 * Checks the request-style tween calls, where move, rotate, rotate_by and scale take named
 * arguments and a repeated call is weighed against what already runs on that object. An identical
 * request keeps the running tween, while a different one of the same kind takes its place from the
 * current value. The tests start tweens on a fresh Stage, step whole frames, and then read the
 * object's transform or the returned handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/HashTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenStage.h"

using namespace engine;
using namespace engine::hash_tween;
using tween_test::expect_near;
using tween_test::kDt;
using tween_test::Stage;

TEST(HashTween, AnIdenticalRequestIsDroppedAndTheRunningTweenGoesOn) {
  Stage st;
  const TweenHandle first = move(st.obj, {.x = 4, .time = 1});
  // The toolkit may ask again every frame; restarting would never arrive.
  for (int frame = 0; frame < 60; ++frame) {
    // The repeated call hands back the tween that is already running, so both handles lead to the
    // same one.
    EXPECT_EQ(move(st.obj, {.x = 4, .time = 1}).get(), first.get());
    st.rt.step_frame(kDt);
  }
  EXPECT_EQ(st.obj.position().x, 4.0f);
  EXPECT_FALSE(first.is_playing());
}

TEST(HashTween, ANewRequestReplacesTheRunningTweenOfItsKindOnly) {
  struct Case {
    std::string name;
    std::function<void(Object&)> second;
    bool replaces;
  };
  const Case cases[] = {
      {"move with other arguments", [](Object& o) { move(o, {.x = 4, .time = 2}); }, true},
      {"move with a delay", [](Object& o) { move(o, {.x = 4, .time = 1, .delay = 0.1f}); }, true},
      {"rotate_by after rotate", [](Object& o) { rotate_by(o, {.z = 1}); }, true},
      {"scale", [](Object& o) { scale(o, {.x = 2}); }, false},
      {"a move on another object", [](Object& o) { move(o.scene().create_object("B"), {.x = 1}); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    const TweenHandle move_first = move(st.obj, {.x = 4, .time = 1});
    const TweenHandle rotate_first = rotate(st.obj, {.z = 90, .time = 1});
    st.run_for(0.5f);
    c.second(st.obj);
    // False as soon as either first tween has stopped; it does not tell which. In the rotate_by
    // case it is the rotate that ends.
    const bool still_running = move_first.is_playing() && rotate_first.is_playing();
    EXPECT_EQ(still_running, !c.replaces);
  }
}

TEST(HashTween, AReplacedTweenStopsWhereItIsAndTheNewOneStartsThere) {
  Stage st;
  move(st.obj, {.x = 4, .time = 1});
  st.run_for(0.5f);
  move(st.obj, {.x = -2, .time = 1});
  // The replaced move must be gone at once, before another frame is stepped.
  EXPECT_EQ(st.rt.tweens().running(), 1u);
  st.run_for(0.5f);
  // The first move got to 4 * 0.5 = 2, and half-way from 2 to -2 is 0. A start from the original 0
  // would give -1 here.
  EXPECT_NEAR(st.obj.position().x, 0.0f, 1e-4f);
  st.run_for(0.5f);
  EXPECT_EQ(st.obj.position().x, -2.0f);
}

TEST(HashTween, AxesNotGivenKeepTheirCurrentValue) {
  Stage st;
  st.obj.set_position({1, 2, 3});
  move(st.obj, {.x = 5});
  // Something else moves y meanwhile; the hash move leaves it alone.
  tween::move_y(st.obj, 7.0f, 0.5f);
  st.run_for(1.0f);
  // x arrives after the default one second, y shows the other tween's result, and z was never
  // touched.
  EXPECT_EQ(st.obj.position(), (Vec3{5, 7, 3}));
}

TEST(HashTween, MovesAndRotatesInTheWorldAndScalesLocally) {
  Stage st;
  st.obj.set_position({10, 0, 0});
  st.obj.set_euler_angles({0, 0, 90});
  st.obj.set_local_scale({2, 2, 1});
  Object& child = st.scene.create_object("Child", &st.obj);
  move(child, {.x = 3, .y = 1});
  rotate(child, {.z = 180});
  scale(child, {.x = 3});
  st.run_for(1.0f);
  expect_near(child.position(), {3, 1, 0});
  // delta_angle compares by the turn between the angles, so 180 and -180 count as the same
  // direction.
  EXPECT_NEAR(delta_angle(child.euler_angles().z, 180.0f), 0.0f, 1e-3f);
  // The child's own x scale becomes 3 although its parent is scaled by 2, and the axes not given
  // stay at 1.
  EXPECT_EQ(child.local_scale(), (Vec3{3, 1, 1}));
}

TEST(HashTween, LoopJumpsBackAndPingPongGoesBackAndForthForever) {
  struct Case {
    LoopType loop;
    // A quarter into the second pass of a move from 0 to 2: Loop has restarted and is at 2 * 0.25
    // = 0.5, PingPong is on its way back at 2 - 0.5 = 1.5, and None rests at 2.
    float x_at_1_25;
    bool plays_on;
  };
  const Case cases[] = {
      {LoopType::None, 2.0f, false},
      {LoopType::Loop, 0.5f, true},
      {LoopType::PingPong, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.loop));
    Stage st;
    const TweenHandle h = move(st.obj, {.x = 2, .time = 1, .loop = c.loop});
    st.run_for(1.25f);
    EXPECT_NEAR(st.obj.position().x, c.x_at_1_25, 1e-4f);
    st.run_for(20.0f);
    EXPECT_EQ(h.is_playing(), c.plays_on);
  }
}

TEST(HashTween, TimeComesFromTheSpeedWhenOneIsGiven) {
  struct Case {
    std::string name;
    std::function<void(Object&)> start;
    std::function<float(Object&)> read;
    float end;
    // Distance divided by speed: 6 units at 3 per second take 2 s. For rotate_by, 0.5 is half a
    // turn, so 180 degrees at 90 per second also take 2 s.
    float duration_sec;
  };
  const auto x = [](Object& o) { return o.position().x; };
  const auto z_angle = [](Object& o) { return o.euler_angles().z; };
  const Case cases[] = {
      {"move at 3 units per second", [](Object& o) { move(o, {.x = 6, .speed = 3}); }, x, 6, 2},
      {"speed wins over time", [](Object& o) { move(o, {.x = 6, .time = 5, .speed = 6}); }, x, 6,
       1},
      {"rotate_by at 90 degrees per second",
       [](Object& o) { rotate_by(o, {.z = 0.5f, .speed = 90}); }, z_angle, 180, 2},
      {"one second when neither is given", [](Object& o) { move(o, {.x = 6}); }, x, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    c.start(st.obj);
    st.run_for(c.duration_sec / 2);
    // Half the time gives half the distance because the curve is linear when none is named.
    EXPECT_NEAR(c.read(st.obj), c.end / 2, 1e-3f);
    st.run_for(c.duration_sec / 2);
    EXPECT_EQ(c.read(st.obj), c.end);
  }
}

TEST(HashTween, RotateByTurnsThatManyTimes360Degrees) {
  Stage st;
  st.obj.set_euler_angles({0, 0, 10});
  rotate_by(st.obj, {.z = 1, .time = 1});
  st.run_for(0.5f);
  // Half of a full turn added to 10. The turn must not be shortened, as start and end point the
  // same way.
  EXPECT_NEAR(st.obj.euler_angles().z, 190.0f, 1e-3f);
  st.run_for(0.5f);
  EXPECT_NEAR(delta_angle(st.obj.euler_angles().z, 10.0f), 0.0f, 1e-4f);
}

TEST(HashTween, SpringCurveOvershootsAndSettlesOnTheTarget) {
  Stage st;
  scale(st.obj, {.x = 2, .y = 2, .time = 1, .curve = Curve::Spring});
  st.run_for(0.6f);
  // The spring curve is at 1.0821 at time 0.6, so going from 1 to 2 gives 1 + 1.0821.
  EXPECT_NEAR(st.obj.local_scale().x, 2.0821f, 1e-3f);
  st.run_for(0.4f);
  EXPECT_EQ(st.obj.local_scale(), (Vec3{2, 2, 1}));
}
