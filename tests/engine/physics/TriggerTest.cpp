/*
 * Checks which overlaps of box colliders are reported, how often and to whom, and then the
 * geometry of the boxes themselves. Objects that carry a collider and a logging component write
 * each report into a log shared by the test, and comparing the whole log also fixes the order of
 * the reports. Overlaps are found while a frame is stepped, so a change of position or state
 * counts only after the next frame. The shape tests ask the colliders directly and step no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/EngineErrors.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Log = std::vector<std::string>;

// Writes "<object> <- <other>" for every trigger-enter.
struct TriggerLog : Component {
  ENGINE_COMPONENT(TriggerLog)
  Log* log = nullptr;
  bool fail_on_enter = false;
  static void describe(TypeBuilder<TriggerLog>&) {}
  void on_trigger_enter(Object& other) override {
    log->push_back(object().name() + " <- " + other.name());
    // Fails only after the line is written, so the log still shows that this side was told.
    if (fail_on_enter) fail("object \"{}\" not found", "Spoon");
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() : scene(rt.create_empty_scene("Test")) {}

  // The log pointer has to be set before the first overlap, as the component writes through it
  // without a check. The log belongs to the fixture.
  Object& body(const std::string& name, Vec3 position, bool is_trigger) {
    Object& o = scene.create_object(name);
    o.set_position(position);
    o.add<BoxCollider>().is_trigger = is_trigger;
    o.add<TriggerLog>().log = &log;
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.step_frame(kDt);
  }

  Runtime rt;
  Scene& scene;
  Log log;
};

}  // namespace

TEST_F(TriggerTest, BothObjectsAreToldOnceWhileTheyKeepOverlapping) {
  Object& cup = body("Cup", {0, 0, 0}, true);
  body("Scoop", {3, 0, 0}, false);
  frames(2);
  EXPECT_TRUE(log.empty());
  cup.set_position({2.5f, 0.2f, 0});
  frames(1);
  EXPECT_EQ(log, (Log{"Cup <- Scoop", "Scoop <- Cup"}));
  frames(5);
  // Five more frames of the same overlap add nothing to the two lines.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, APairOverlapsAgainAfterSeparating) {
  Object& cup = body("Cup", {0, 0, 0}, false);
  body("Scoop", {0.5f, 0, 0}, true);
  frames(1);
  cup.set_position({-5, 0, 0});
  // This frame lets the runtime see the pair apart. Without it the two moves would cancel out and
  // no second overlap would be reported.
  frames(1);
  cup.set_position({0, 0, 0});
  frames(2);
  // Cup comes first here too, although Scoop is the trigger this time.
  EXPECT_EQ(log, (Log{"Cup <- Scoop", "Scoop <- Cup", "Cup <- Scoop", "Scoop <- Cup"}));
}

TEST_F(TriggerTest, TwoSolidCollidersReportNothing) {
  body("Cup", {0, 0, 0}, false);
  body("Scoop", {0.5f, 0, 0}, false);
  frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, AColliderThatStopsTakingPartEndsItsOverlap) {
  // Each way of leaving, then coming back while still overlapping, reports a new overlap.
  struct Case {
    const char* what;
    void (*leave)(Object&);
    void (*come_back)(Object&);
  };
  const Case cases[] = {
      {"collider disabled", [](Object& o) { o.require<BoxCollider>().set_enabled(false); },
       [](Object& o) { o.require<BoxCollider>().set_enabled(true); }},
      {"object deactivated", [](Object& o) { o.set_active(false); },
       [](Object& o) { o.set_active(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A runtime and a log for each case, so the counts start from nothing and the fixture's own
    // scene plays no part.
    Runtime local;
    Scene& s = local.create_empty_scene("Case");
    Log heard;
    Object& cup = s.create_object("Cup");
    cup.add<BoxCollider>().is_trigger = true;
    cup.add<TriggerLog>().log = &heard;
    // Scoop has no log component, so each overlap adds one line and not two.
    s.create_object("Scoop").add<BoxCollider>();
    local.step_frame(kDt);
    ASSERT_EQ(heard.size(), 1u);
    c.leave(cup);
    local.step_frame(kDt);
    local.step_frame(kDt);
    // Cup never moves, so a new line can only come from its return below.
    EXPECT_EQ(heard.size(), 1u);
    c.come_back(cup);
    local.step_frame(kDt);
    EXPECT_EQ(heard, (Log{"Cup <- Scoop", "Cup <- Scoop"}));
  }
}

TEST_F(TriggerTest, DestroyedAndInactiveObjectsTakePartNoMore) {
  Object& doomed = body("Doomed", {0, 0, 0}, true);
  Object& parent = scene.create_object("Tray");
  // Hidden stays active itself and drops out only through its inactive parent.
  parent.set_active(false);
  Object& hidden = body("Hidden", {0, 0, 0}, true);
  hidden.set_parent(&parent);
  doomed.destroy();
  // Close enough to overlap both of the others, had either still taken part.
  body("Scoop", {0.3f, 0, 0}, false);
  frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, AFaultInOneReportIsLoggedAndTheOtherSideIsStillTold) {
  // Set up before the frame that raises the error, so that it is in place when the error comes.
  const support::ExpectEngineError expected("object \"Spoon\" not found");
  Object& cup = body("Cup", {0, 0, 0}, true);
  cup.require<TriggerLog>().fail_on_enter = true;
  body("Scoop", {0.5f, 0, 0}, false);
  frames(1);
  // Cup's failure comes first, and Scoop's line after it shows that the pair was finished all the
  // same.
  EXPECT_EQ(log, (Log{"Cup <- Scoop", "Scoop <- Cup"}));
  EXPECT_EQ(rt.error_count(), 1);
}

TEST(BoxColliderShape, RotatedAndScaledBoxesOverlapWhereTheyAreDrawn) {
  // A 4 x 0.2 bar at the origin against a 0.5 x 0.5 box. An axis-aligned test gets every case
  // wrong, whether it ignores the rotation or uses the turned bar's bounds.
  struct Case {
    const char* what;
    float bar_angle_deg;
    Vec3 box_at;
    bool overlaps;
  };
  // Worked through: upright, the bar covers x from -0.1 to 0.1 and y from -2 to 2, so a box from
  // 1.25 to 1.75 is missed in x and hit in y. At 45 degrees its bounds reach about 1.48 each way
  // and hold the point (1.2, -1.2), but that lies 1.7 from the bar's line, while the box's half
  // diagonal and the bar's half thickness make only 0.45. The last case catches a turn with the
  // wrong sign.
  const Case cases[] = {
      {"upright bar misses a box beside its unrotated ends", 90, {1.5f, 0, 0}, false},
      {"upright bar reaches a box above its middle", 90, {0, 1.5f, 0}, true},
      {"diagonal bar misses a box inside its bounds", 45, {1.2f, -1.2f, 0}, false},
      {"diagonal bar reaches a box on its line", 45, {1.2f, 1.2f, 0}, true},
      {"bar turned the other way", -45, {1.2f, -1.2f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    Scene& s = rt.create_empty_scene("Shapes");
    Object& bar = s.create_object("Bar");
    bar.set_local_euler_angles({0, 0, c.bar_angle_deg});
    bar.add<BoxCollider>().size = {4.0f, 0.2f};
    Object& box = s.create_object("Box");
    box.set_position(c.box_at);
    box.add<BoxCollider>().size = {0.5f, 0.5f};
    EXPECT_EQ(
        bar.require<BoxCollider>().world_box().overlaps(box.require<BoxCollider>().world_box()),
        c.overlaps);
  }
}

TEST(BoxColliderShape, TheWorldBoxFollowsOffsetScaleAndParentRotation) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Shapes");
  Object& tray = s.create_object("Tray");
  tray.set_local_position({1, 1, 0});
  tray.set_local_euler_angles({0, 0, 90});
  Object& cone = s.create_object("Cone", &tray);
  cone.set_local_scale({2, 3, 1});
  auto& c = cone.add<BoxCollider>();
  c.size = {1.0f, 1.0f};
  // Given in the cone's own space, before its scale: 0.5 * 2 = 1.
  c.offset = {0.5f, 0.0f};
  const OrientedBox box = c.world_box();
  // The offset is scaled (to 1) and turned with the tray (to +y): the centre is at (1, 2).
  EXPECT_NEAR(box.centre.x, 1.0f, 1e-5f);
  EXPECT_NEAR(box.centre.y, 2.0f, 1e-5f);
  // 2 wide along the tray's turned x (world y), 3 tall along world -x.
  const auto bounds = box.bounds();
  // The 3 units of height lie along x, 1 - 1.5 to 1 + 1.5, and the 2 of width along y, 2 - 1 to 2
  // + 1.
  EXPECT_NEAR(bounds[0].x, -0.5f, 1e-5f);
  EXPECT_NEAR(bounds[1].x, 2.5f, 1e-5f);
  EXPECT_NEAR(bounds[0].y, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds[1].y, 3.0f, 1e-5f);
  // Just inside the far corner at (2.5, 3). With width and height the wrong way round, x would end
  // at 2 and the point would be outside.
  EXPECT_TRUE(box.contains({2.4f, 2.9f}));
  EXPECT_FALSE(box.contains({2.6f, 2.0f}));
}
