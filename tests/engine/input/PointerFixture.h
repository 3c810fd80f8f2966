// Shared by the input and UI tests: a runtime with a 600 x 900 px screen (2:3), a log of the
// pointer hooks components receive, and helpers that feed the pointer and step one frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace pointer_test {

constexpr float kDt = 1.0f / 60.0f;
constexpr engine::Vec2 kScreenPx{600.0f, 900.0f};

// The screen point of a world point when there is no camera.
inline engine::Vec2 px_of(engine::Vec2 world) {
  return {kScreenPx.x * 0.5f + world.x * 100.0f, kScreenPx.y * 0.5f - world.y * 100.0f};
}

// Writes "<label> <hook>" into a log for every pointer hook; the label is the object's name
// unless set.
struct HookLog : engine::Component {
  ENGINE_COMPONENT(HookLog)
  std::vector<std::string>* log = nullptr;
  std::string label;
  static void describe(engine::TypeBuilder<HookLog>&) {}
  void on_press() override { write("press"); }
  void on_move() override { write("move"); }
  void on_release() override { write("release"); }
  void on_pointer_down() override { write("pointer down"); }
  void write(const std::string& hook) {
    if (log) log->push_back((label.empty() ? object().name() : label) + " " + hook);
  }
};

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() : scene(rt.create_empty_scene("Test")) { rt.set_screen_size_px(kScreenPx); }

  HookLog& watch(engine::Object& o, std::string label = {}) {
    auto& h = o.add<HookLog>();
    h.log = &log;
    h.label = std::move(label);
    return h;
  }

  // --- the finger; each call runs one frame ----------------------------------------------
  void press_at(engine::Vec2 px) { frame_with(px, true); }
  void move_to(engine::Vec2 px) { frame_with(px, true); }
  void hold() { frame_with(rt.input().pointer_position_px(), true); }
  void lift() { frame_with(rt.input().pointer_position_px(), false); }
  void lift_at(engine::Vec2 px) { frame_with(px, false); }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) lift();
  }
  void tap_at(engine::Vec2 px) {
    press_at(px);
    lift();
  }
  void frame_with(engine::Vec2 px, bool down) {
    rt.input().set_pointer(px, down);
    rt.step_frame(kDt);
  }

  // --- the world (no camera: 100 px per world unit around the screen centre) -------------
  engine::Object& box(const std::string& name, engine::Vec3 position, engine::Vec2 size) {
    engine::Object& o = scene.create_object(name);
    o.set_position(position);
    o.add<engine::BoxCollider>().size = size;
    return o;
  }

  // --- the UI: a canvas whose reference resolution is the screen, so units are pixels -------
  engine::Object& canvas(int sort_order = 0) {
    engine::Object& o = scene.create_object("Canvas" + std::to_string(sort_order));
    auto& c = o.add<engine::Canvas>();
    c.reference_resolution = kScreenPx;
    c.sort_order = sort_order;
    return o;
  }
  // A UI object centred on a point measured in pixels from its parent's top left (for a child of
  // the canvas, a screen point), sized in pixels.
  engine::Object& ui(const std::string& name, engine::Object& parent, engine::Vec2 centre_px,
                     engine::Vec2 size_px) {
    engine::Object& o = scene.create_object(name, &parent);
    auto& r = o.add<engine::UiRect>();
    r.anchor_min = r.anchor_max = {0.0f, 1.0f};
    r.anchored_position = {centre_px.x, -centre_px.y};
    r.size = size_px;
    return o;
  }

  engine::Runtime rt;
  engine::Scene& scene;
  std::vector<std::string> log;
};

}  // namespace pointer_test
