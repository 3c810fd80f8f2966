/*
 * Checks how a scene's object tree treats destruction, reparenting, cloning and a bad child index.
 * Each test builds its own Runtime with one empty scene, so nothing carries over between tests.
 * Changes to the tree are made directly on objects, while the end of a frame is reached only
 * through step_frame, which is what carries out a pending destroy.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Counter : Component {
  ENGINE_COMPONENT(Counter)
  int created = 0;
  int steps = 0;
  Ref<Object> target;
  // Only target is described, yet the clone test expects created to carry over too.
  static void describe(TypeBuilder<Counter>& t) { t.field("target", &Counter::target); }
  void on_create() override { ++created; }
  void on_step(float) override { ++steps; }
};

void expect_near(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(SceneTree, DestroyedObjectStaysUntilTheEndOfTheFrame) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  Object& a = s.create_object("A");
  Ref<Object> ref(a);
  a.destroy();
  // destroy only requests removal, so a reference held by other code stays usable for the rest of
  // the frame.
  EXPECT_TRUE(ref.valid());
  rt.step_frame(kDt);
  EXPECT_FALSE(ref.valid());
  EXPECT_EQ(s.find("A"), nullptr);
}

TEST(SceneTree, ReparentingKeepsTheWorldTransform) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  Object& parent = s.create_object("Parent");
  parent.set_local_position({2, 1, 0});
  parent.set_local_euler_angles({0, 0, 90});
  parent.set_local_scale({2, 2, 1});
  Object& child = s.create_object("Child");
  child.set_local_position({1, 0, 0});
  child.set_local_euler_angles({0, 0, 30});
  child.set_parent(&parent);
  expect_near(child.position(), {1, 0, 0});
  expect_near(child.euler_angles(), {0, 0, 30});
  expect_near(child.lossy_scale(), {1, 1, 1});
  // Offset from the parent is (-1, -1); turned back by 90 degrees it is (-1, 1), and divided by
  // the scale of 2 it is (-0.5, 0.5).
  expect_near(child.local_position(), {-0.5f, 0.5f, 0});
  child.set_parent(nullptr);
  expect_near(child.position(), {1, 0, 0});
  expect_near(child.euler_angles(), {0, 0, 30});
}

TEST(SceneTree, CloneCopiesComponentsAndRemapsInnerReferences) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  Object& outside = s.create_object("Outside");
  Object& tpl = s.create_object("Template");
  Object& inner = s.create_object("Inner", &tpl);
  auto& c1 = tpl.add<Counter>();
  c1.target = Ref<Object>(inner);
  auto& c2 = inner.add<Counter>();
  c2.target = Ref<Object>(outside);
  Object& copy = s.clone(tpl);
  ASSERT_EQ(copy.child_count(), 1);
  auto& cc1 = copy.require<Counter>();
  EXPECT_EQ(cc1.target.get(), &copy.child(0));
  EXPECT_EQ(copy.child(0).require<Counter>().target.get(), &outside);
  EXPECT_EQ(cc1.created, c1.created + 1);  // copied count, then its own creation
}

TEST(SceneTree, ChildPastTheEndIsAnEngineError) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  Object& a = s.create_object("A");
  // With no children, index 0 is already past the end.
  EXPECT_THROW((void)a.child(0), EngineError);
}
