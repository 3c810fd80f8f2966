/*
 * Feeds the pointer and the back key to a Runtime frame by frame and checks which object's hooks
 * run, and in what order. Most tests use the PointerTest fixture, where `watch` adds a component
 * that writes lines such as "A press" to a shared log. Comparing the whole log also proves that
 * nothing else was called. Pointer and key changes are only stored when set; the hooks and
 * per-frame edges come when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/engine/input/PointerFixture.h"
#include "tests/support/EngineErrors.h"

using namespace engine;
using namespace pointer_test;

namespace {

using Log = std::vector<std::string>;

// Fails in its press hook with a fixed text, which the test using it announces beforehand through
// ExpectEngineError.
struct FailsOnPress : Component {
  ENGINE_COMPONENT(FailsOnPress)
  static void describe(TypeBuilder<FailsOnPress>&) {}
  void on_press() override { fail("object \"{}\" not found", "Cone"); }
};

}  // namespace

TEST(InputRouting, APressLandsOnTheColliderDrawnOnTop) {
  // Three stacked boxes B0, B1, B2 in scene order; nullopt: no SpriteRenderer on that box.
  struct Case {
    const char* what;
    std::vector<std::optional<int>> orders;
    const char* pressed;
  };
  const Case cases[] = {
      {"a higher sorting order beats a later object", {5, 0, 1}, "B0"},
      {"equal orders: the later object is on top", {2, 2, 2}, "B2"},
      {"no sprite counts as order 0", {std::nullopt, std::nullopt, 1}, "B2"},
      {"a negative order sinks under a box without a sprite", {std::nullopt, -3, -3}, "B0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime for each case, so boxes from an earlier case cannot take the press.
    Runtime rt;
    rt.set_screen_size_px(kScreenPx);
    Scene& s = rt.create_empty_scene("Stack");
    Log log;
    for (std::size_t i = 0; i < c.orders.size(); ++i) {
      Object& o = s.create_object("B" + std::to_string(i));
      o.add<BoxCollider>().size = {2.0f, 2.0f};
      // An empty entry leaves the box without a SpriteRenderer, which is not the same as giving it
      // one with order 0.
      if (c.orders[i]) o.add<SpriteRenderer>().sorting_order = *c.orders[i];
      o.add<HookLog>().log = &log;
    }
    // With the fixture's scale this is pixel (320, 420), inside all three 2 x 2 boxes, so only
    // their drawing order can decide.
    rt.input().set_pointer(px_of({0.2f, 0.3f}), true);
    rt.step_frame(kDt);
    EXPECT_EQ(log, (Log{std::string(c.pressed) + " press"}));
  }
}

TEST_F(PointerTest, AHeldPressMovesEveryLaterFrameAndReleasesOnce) {
  Object& a = box("A", {0, 0, 0}, {1, 1});
  watch(a);
  press_at(px_of({0, 0}));
  EXPECT_EQ(log, (Log{"A press"}));
  EXPECT_EQ(rt.input().pressed_object(), &a);
  // The finger does not move: a move step still comes every frame.
  hold();
  hold();
  // Off the collider the press stays with it.
  move_to(px_of({2, 3}));
  lift();
  // Two more frames with the finger up show that the release is not repeated. The three moves in
  // the log come from the two holds and the move_to.
  idle(2);
  EXPECT_EQ(log, (Log{"A press", "A move", "A move", "A move", "A release"}));
  EXPECT_EQ(rt.input().pressed_object(), nullptr);
}

TEST_F(PointerTest, TheUiTakesThePressFromTheWorldOnlyWhereAnElementTakesThePointer) {
  struct Case {
    const char* what;
    bool raycast_target;
    bool image_enabled;
    bool canvas_enabled;
    Vec2 image_centre_px;
    const char* heard;
  };
  // Pixel (300, 450), the middle of the screen. The image at (50, 50) is 80 pixels wide and high,
  // so it covers 10 to 90 and misses this point.
  const Vec2 centre = px_of({0, 0});
  const Case cases[] = {
      {"an image over the collider takes it", true, true, true, centre, "Panel pointer down"},
      {"an image that is no raycast target lets it through", false, true, true, centre, "A press"},
      {"a disabled image lets it through", true, false, true, centre, "A press"},
      {"an image on a disabled canvas lets it through", true, true, false, centre, "A press"},
      {"an image elsewhere lets it through", true, true, true, {50, 50}, "A press"},
  };
  Object& a = box("A", {0, 0, 0}, {1, 1});
  watch(a);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Object& root = canvas();
    root.require<Canvas>().set_enabled(c.canvas_enabled);
    Object& panel = ui("Panel", root, c.image_centre_px, {80, 80});
    auto& image = panel.add<Image>();
    image.raycast_target = c.raycast_target;
    image.set_enabled(c.image_enabled);
    watch(panel);
    tap_at(centre);
    // Stops here on an empty log, since front() below needs an entry.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), c.heard);
    // The press the UI took never reaches the world, not even its release.
    if (log.front() == "Panel pointer down") {
      EXPECT_EQ(log.size(), 1u);
    }
    // Destruction waits for a frame, so one is stepped before the next case. Otherwise this panel
    // could still take that case's press; box A stays for all cases.
    root.destroy();
    idle(1);
  }
}

TEST_F(PointerTest, TheTopmostUiElementTakesThePointerDown) {
  // Canvas sort order decides first, then scene order within the order.
  Object& high = canvas(1);
  Object& low = canvas(0);
  const Vec2 at{300, 300};
  Object& on_high = ui("OnHigh", high, at, {100, 100});
  Object& on_low = ui("OnLow", low, at, {100, 100});
  Object& on_low_later = ui("OnLowLater", low, at, {100, 100});
  for (Object* o : {&on_high, &on_low, &on_low_later}) {
    o->add<Image>();
    watch(*o);
  }
  tap_at(at);
  // With OnHigh out of the way, the second tap falls to the lower canvas, where both images cover
  // the point and the later one wins.
  on_high.require<Image>().raycast_target = false;
  tap_at(at);
  EXPECT_EQ(log, (Log{"OnHigh pointer down", "OnLowLater pointer down"}));
}

TEST_F(PointerTest, RemovingAComponentDuringAPressEndsThePressForItAlone) {
  Object& a = box("A", {0, 0, 0}, {1, 1});
  HookLog& first = watch(a, "first");
  watch(a, "second");
  press_at(px_of({0, 0}));
  // Removed while the finger is down: `first` gets neither a move nor a release, while the other
  // hook on the same object goes on to the end. The reference must not be used after this.
  a.remove(first);
  hold();
  hold();
  lift();
  EXPECT_EQ(log,
            (Log{"first press", "second press", "second move", "second move", "second release"}));
}

TEST_F(PointerTest, DestroyingThePressedObjectEndsThePress) {
  Object& a = box("A", {0, 0, 0}, {1, 1});
  watch(a);
  press_at(px_of({0, 0}));
  a.destroy();
  // The finger stays down over the place where the box was, yet nothing more is logged: no move,
  // no release and no new press.
  hold();
  lift();
  EXPECT_EQ(log, (Log{"A press"}));
  EXPECT_EQ(rt.input().pressed_object(), nullptr);
  EXPECT_EQ(rt.error_count(), 0);
}

TEST_F(PointerTest, AFaultInOnePressHookIsLoggedAndTheOthersStillRun) {
  const support::ExpectEngineError expected("object \"Cone\" not found");
  Object& a = box("A", {0, 0, 0}, {1, 1});
  // Added before the HookLog, so the failing hook comes first and the test shows that the one
  // after it still runs.
  a.add<FailsOnPress>();
  watch(a);
  press_at(px_of({0, 0}));
  lift();
  EXPECT_EQ(rt.error_count(), 1);
  EXPECT_EQ(log, (Log{"A press", "A release"}));
}

TEST_F(PointerTest, FireOneIsHeldAnywhereAndReportsItsEdgesOnTheirFrames) {
  Input& in = rt.input();
  // No collider or UI element is there; the button follows the pointer itself, not what it hits.
  press_at({10, 10});
  EXPECT_TRUE(in.button_held("Fire1"));
  EXPECT_TRUE(in.button_pressed_this_frame("Fire1"));
  EXPECT_FALSE(in.button_held("Jump"));
  hold();
  EXPECT_TRUE(in.button_held("Fire1"));
  EXPECT_FALSE(in.button_pressed_this_frame("Fire1"));
  lift();
  EXPECT_FALSE(in.button_held("Fire1"));
  EXPECT_TRUE(in.button_released_this_frame("Fire1"));
  idle(1);
  EXPECT_FALSE(in.button_released_this_frame("Fire1"));

  // Held lasts as long as the key is down, but the pressed edge lasts one frame. `idle` lifts the
  // pointer and leaves the back key alone.
  in.set_back_key(true);
  idle(1);
  EXPECT_TRUE(in.back_key_held());
  EXPECT_TRUE(in.back_key_pressed_this_frame());
  idle(1);
  EXPECT_TRUE(in.back_key_held());
  EXPECT_FALSE(in.back_key_pressed_this_frame());
  in.set_back_key(false);
  idle(1);

  // Down and up between two frames: one frame sees the press.
  in.set_back_key(true);
  in.set_back_key(false);
  idle(1);
  EXPECT_TRUE(in.back_key_pressed_this_frame());
  idle(1);
  EXPECT_FALSE(in.back_key_pressed_this_frame());
  EXPECT_FALSE(in.back_key_held());

  // A press that a scene load has dropped never reaches a frame.
  in.set_back_key(true);
  // Called before the frame is stepped, while the press is still waiting to be seen.
  in.forget_back_press();
  idle(1);
  EXPECT_FALSE(in.back_key_pressed_this_frame());
}

TEST_F(PointerTest, ATapBetweenTwoFramesStillPressesAndReleasesNextFrame) {
  Object& a = box("A", {0, 0, 0}, {1, 1});
  watch(a);
  // Set directly, because press_at would step a frame between down and up. The press is delivered
  // in the first frame and the release held over to the second, so neither is lost.
  rt.input().set_pointer(px_of({0, 0}), true);
  rt.input().set_pointer(px_of({0, 0}), false);
  rt.step_frame(kDt);
  EXPECT_TRUE(rt.input().button_pressed_this_frame("Fire1"));
  EXPECT_EQ(log, (Log{"A press"}));
  rt.step_frame(kDt);
  EXPECT_TRUE(rt.input().button_released_this_frame("Fire1"));
  EXPECT_EQ(log, (Log{"A press", "A release"}));
}
