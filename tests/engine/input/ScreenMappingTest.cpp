/*
 * Checks the conversion between screen pixels and world points, with and without a camera, the
 * choice of the main camera, and the point at which an object is to be tapped. The camera fixture
 * is off centre and zoomed, so a dropped offset, scale or flipped y axis shows up in the numbers.
 * Screen y grows downwards and world y upwards. The fixture's px_of helper assumes no camera, so
 * tests with one use the engine's own conversions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Targets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "tests/engine/input/PointerFixture.h"

using namespace engine;
using namespace pointer_test;

namespace {

// Allows a hundredth of a pixel for float rounding.
void expect_px(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-2f);
  EXPECT_NEAR(got.y, want.y, 1e-2f);
}

// A camera at (1, -2) zoomed in twice: 5 world units tall, 10/3 wide on the 2:3 screen, so
// 180 px per world unit.
class ScreenMappingTest : public PointerTest {
 protected:
  // The base class is constructed first, so its scene already exists when the camera is created in
  // this initializer.
  ScreenMappingTest() : camera(scene.create_object("Main Camera").add<Camera>()) {
    camera.object().set_position({1, -2, -10});
    camera.zoom = 2.0f;
  }
  Camera& camera;
};

}  // namespace

TEST_F(ScreenMappingTest, ScreenAndWorldRoundTripAtTwoByThreeWithZoom) {
  camera.set_aspect(0.6666667f);
  EXPECT_NEAR(camera.view_size().x, 10.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(camera.view_size().y, 5.0f, 1e-5f);
  struct Case {
    Vec2 px;
    Vec3 world;
  };
  // At 180 px per unit, pixel (480, 270) lies 180 px right of the centre and 180 px above it, so
  // one unit each way from (1, -2), giving (2, -1). World z comes out as 0, not as the camera's
  // -10.
  const Case cases[] = {
      {{300, 450}, {1, -2, 0}},  // the screen centre shows the camera's position
      {{0, 0}, {1 - 5.0f / 3.0f, 0.5f, 0}},
      {{600, 900}, {1 + 5.0f / 3.0f, -4.5f, 0}},
      {{480, 270}, {2, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px.x << ", " << c.px.y);
    const Vec3 world = screen_to_world(rt, c.px);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    EXPECT_FLOAT_EQ(world.z, 0.0f);
    expect_px(world_to_screen_px(rt, c.world), c.px);
  }
}

TEST_F(ScreenMappingTest, AFixedAspectStretchesTheViewAcrossTheScreen) {
  rt.set_screen_size_px({1000, 900});
  // Until an aspect is set, the camera follows the screen's.
  EXPECT_NEAR(camera.aspect(), 1000.0f / 900.0f, 1e-5f);
  // Afterwards the two axes scale differently: 1000 px over 10/3 units is 300 px per unit across,
  // while 900 px over 5 units stays 180 px per unit upwards.
  camera.set_aspect(0.6666667f);
  // Still 10/3 world units across, now over 1000 px.
  expect_px(world_to_screen_px(rt, {1 + 5.0f / 3.0f, -2, 0}), {1000, 450});
  expect_px(world_to_screen_px(rt, screen_to_world(rt, {123, 456})), {123, 456});
}

TEST_F(ScreenMappingTest, TheMainCameraIsTheFirstLiveOneInSceneOrder) {
  Camera& second = scene.create_object("Second").add<Camera>();
  scene.create_object("Third").add<Camera>();
  EXPECT_EQ(Camera::main(rt), &camera);
  // Disabling the component and deactivating the object must both take a camera out of the choice,
  // so each is used once and the next camera in order moves up.
  camera.set_enabled(false);
  EXPECT_EQ(Camera::main(rt), &second);
  second.object().set_active(false);
  EXPECT_EQ(&Camera::main(rt)->object(), scene.find("Third"));
}

TEST(ScreenMapping, WithoutACameraAWorldUnitIsAHundredPixelsAroundTheCentre) {
  Runtime rt;
  rt.set_screen_size_px(kScreenPx);
  rt.create_empty_scene("Test");
  // One unit right and two up from the centre (300, 450): 300 + 100 and 450 - 200.
  expect_px(world_to_screen_px(rt, {1, 2, 0}), {400, 250});
  const Vec3 back = screen_to_world(rt, {400, 250});
  EXPECT_NEAR(back.x, 1.0f, 1e-5f);
  EXPECT_NEAR(back.y, 2.0f, 1e-5f);
}

TEST_F(ScreenMappingTest, ATargetPointIsTheUiRectangleElseTheColliderElseThePosition) {
  Object& root = canvas();
  Object& badge = ui("Badge", root, {100, 200}, {60, 40});
  expect_px(target_point_px(rt, badge), {100, 200});
  expect_px(target_point_px(rt, root), {300, 450});

  Object& cone = box("Cone", {2, -1, 0}, {1, 1});
  // The offset is local and grows with the object: 0.5 times the scale of 2 moves the box's centre
  // one unit to the right of the cone's position.
  cone.require<BoxCollider>().offset = {0.5f, 0.0f};
  cone.set_local_scale({2, 2, 1});
  // The box's centre is at (3, -1): 2 units right of the camera, 1 up.
  expect_px(target_point_px(rt, cone), {300 + 2 * 180, 450 - 180});

  // Neither rectangle nor collider, so the object's position is used: one unit below the camera,
  // hence 180 px below the centre.
  Object& spoon = scene.create_object("Spoon");
  spoon.set_position({1, -3, 0});
  expect_px(target_point_px(rt, spoon), {300, 450 + 180});
}

TEST_F(ScreenMappingTest, ATapOnATargetPointPressesThatObject) {
  Object& cone = box("Cone", {2.2f, -3.1f, 0}, {0.3f, 0.3f});
  // Small and rotated, so the tap hits only if the target point and the hit test agree on where
  // the collider is. A miss would leave the log empty.
  cone.set_local_euler_angles({0, 0, 30});
  box("Bowl", {0, 0, 0}, {1, 1});
  watch(cone);
  tap_at(target_point_px(rt, cone));
  EXPECT_EQ(log, (std::vector<std::string>{"Cone press", "Cone release"}));
}
