/*
 * Steps a real Runtime at 60 frames a second and checks where a RigidBody has taken its object.
 * The fixture builds one ball with a body, each test sets the body's fields, and seconds() then
 * runs the simulation. Forces are checked straight after add_force, since they change the velocity
 * before any frame runs.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class RigidBodyTest : public ::testing::Test {
 protected:
  // Each member is built from the one declared before it, so the order rt, scene, ball, body must
  // stay.
  RigidBodyTest()
      : scene(rt.create_empty_scene("Test")),
        ball(scene.create_object("Ball")),
        body(ball.add<RigidBody>()) {}

  void seconds(int n) {
    for (int i = 0; i < n * 60; ++i) rt.step_frame(kDt);
  }

  Runtime rt;
  Scene& scene;
  Object& ball;
  RigidBody& body;
};

}  // namespace

TEST_F(RigidBodyTest, GravityPullsDownAtNinePointEightOne) {
  seconds(1);
  EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
  // Half of g t^2 = 4.905 units, give or take one frame's worth of stepping.
  EXPECT_NEAR(ball.position().y, -4.905f, 0.1f);
  EXPECT_FLOAT_EQ(ball.position().x, 0.0f);
}

TEST_F(RigidBodyTest, AForceActsForOneFiftiethOfASecond) {
  body.use_gravity = false;
  body.mass = 2.0f;
  body.add_force({100.0f, 50.0f, 0.0f});
  // 100 / 2 * 0.02 = 1 unit/s, at once.
  EXPECT_FLOAT_EQ(body.velocity.x, 1.0f);
  EXPECT_FLOAT_EQ(body.velocity.y, 0.5f);
  seconds(2);
  EXPECT_NEAR(ball.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(ball.position().y, 1.0f, 1e-3f);
}

TEST_F(RigidBodyTest, AKinematicBodyIsMovedOnlyByCode) {
  body.is_kinematic = true;
  body.velocity = {1, 0, 0};
  body.add_force({100, 0, 0});
  seconds(1);
  EXPECT_EQ(ball.position(), (Vec3{0, 0, 0}));
}

TEST_F(RigidBodyTest, ABodyMovesItsObjectInTheWorldUnderAMovedParent) {
  Object& tray = scene.create_object("Tray");
  tray.set_local_position({10, 0, 0});
  tray.set_local_scale({2, 2, 1});
  ball.set_parent(&tray);
  body.use_gravity = false;
  body.velocity = {1, 0, 0};
  seconds(1);
  // World units, whatever the parent's scale.
  EXPECT_NEAR(ball.position().x, 1.0f, 1e-3f);
}

TEST_F(RigidBodyTest, AForceOnABodyWithoutMassIsAnEngineError) {
  body.mass = 0.0f;
  EXPECT_THROW(body.add_force({1, 0, 0}), EngineError);
}
