#include "game/common/HintHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/input/PressButton.h"
#include "engine/input/Targets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

// A smooth start and stop for the glide, over t in 0..1.
float ease_in_out(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void HintHand::on_create() {
  // The fingertip is placed from the canvas's bottom left corner.
  auto& rect = hand->require<engine::UiRect>();
  rect.anchor_min = rect.anchor_max = {0.0f, 0.0f};
  show(false);
}

bool HintHand::ready(const engine::Object& target) const {
  if (!target.active() || target.being_destroyed()) return false;
  const auto* collider = target.get<engine::BoxCollider>();
  const auto* button = target.get<engine::Button>();
  // A thing with neither is answered by the scene itself (the machine's handle: a press anywhere).
  bool answers = !collider && !button;
  if (collider) answers = collider->takes_part();
  // A collider that presses only through its press buttons answers when one of them is on.
  if (const auto* press = target.get<engine::PressButton>(); press && answers) {
    answers = press->is_live();
  }
  if (button) answers = answers || (button->is_live() && button->interactable);
  if (!answers) return false;
  const engine::Vec2 screen = runtime().screen_size_px();
  const engine::Vec2 p = engine::target_point_px(runtime(), target);
  return p.x >= 0.0f && p.y >= 0.0f && p.x < screen.x && p.y < screen.y;
}

engine::Object* HintHand::next_target() const {
  for (int i = 0; i < targets.size(); ++i) {
    engine::Object* target = targets[i].get();
    if (target && ready(*target)) return target;
  }
  return nullptr;
}

bool HintHand::blocked() const {
  for (int i = 0; i < blockers.size(); ++i) {
    const engine::Object* blocker = blockers[i].get();
    if (!blocker || !blocker->active()) continue;
    // A popup waiting scaled to nothing is not up.
    const auto rect = engine::UiRect::screen_rect_px_of(*blocker);
    if (!rect || (rect->width >= 1.0f && rect->height >= 1.0f)) return true;
  }
  return false;
}

void HintHand::on_step(float dt_sec) {
  engine::Object* next = blocked() ? nullptr : next_target();
  if (next != current_) {
    current_ = next;
    touched_ = false;
    quiet_sec_ = 0.0f;
    show(false);
  }
  const engine::Input& input = runtime().input();
  if (input.button_held("Fire1") || input.button_pressed_this_frame("Fire1")) {
    // A touch that starts while this target is next and leaves it next did not get the child
    // on: the hand waits the longer time. One that brings a new target (the mixer held until the
    // next button comes) counts as getting on.
    if (input.button_pressed_this_frame("Fire1")) touched_ = true;
    quiet_sec_ = 0.0f;
    show(false);
    return;
  }
  quiet_sec_ += dt_sec;
  if (!current_) return;
  if (!shown_ && quiet_sec_ >= (touched_ ? idle_sec : delay_sec)) {
    show(true);
    shown_sec_ = 0.0f;
  }
  if (!shown_) return;
  shown_sec_ += dt_sec;

  // Where the target is now, and where it goes.
  const engine::Vec2 from = engine::target_point_px(runtime(), *current_);
  int index = 0;
  while (index < targets.size() && targets[index].get() != current_) ++index;
  const engine::Object* to = index < drag_to.size() ? drag_to[index].get() : nullptr;
  const float fade_in = std::min(shown_sec_ / kFadeSec, 1.0f);

  if (to) {
    // 1. glide from the thing to where it goes; 2. rest there; 3. fade out, and again.
    const float cycle = kGlideSec + kGlideRestSec;
    const float t = std::fmod(shown_sec_, cycle);
    const engine::Vec2 end = engine::target_point_px(runtime(), *to);
    const float along = ease_in_out(std::min(t / kGlideSec, 1.0f));
    const float fade_out = std::clamp((cycle - t) / kFadeSec, 0.0f, 1.0f);
    const float fade_back = std::min(t / kFadeSec, 1.0f);
    place(from + (end - from) * along, 1.0f,
          std::min({fade_in, fade_out, shown_sec_ < cycle ? 1.0f : fade_back}));
  } else {
    // A dip towards the thing and back, squashing as it touches, then a rest: a finger tapping.
    const float t = std::fmod(shown_sec_, kTapPeriodSec) / kTapPeriodSec;
    const float press = t < 0.45f ? std::sin(t / 0.45f * std::numbers::pi_v<float>) : 0.0f;
    const engine::Canvas* canvas = engine::Canvas::of(*hand);
    const float px_per_unit = canvas ? canvas->scale_factor() : 1.0f;
    // At rest the fingertip is a dip below and right of the centre; pressing, it is on it.
    const engine::Vec2 rest_offset{kTapDip * 0.5f * px_per_unit, kTapDip * px_per_unit};
    place(from + rest_offset * (1.0f - press), 1.0f - (1.0f - kTapSquash) * press, fade_in);
  }

  if (label) {
    const std::string word = index < labels.size() ? labels[index] : std::string();
    label->set_active(!word.empty());
    if (!word.empty()) label->require<engine::Text>().text = word;
  }
}

void HintHand::show(bool visible) {
  shown_ = visible;
  hand->set_active(visible);
  if (!visible && label) label->set_active(false);
}

void HintHand::place(engine::Vec2 point_px, float scale, float alpha) {
  const engine::Canvas* canvas = engine::Canvas::of(*hand);
  const float px_per_unit = canvas ? canvas->scale_factor() : 1.0f;
  const float screen_h = runtime().screen_size_px().y;
  auto& rect = hand->require<engine::UiRect>();
  rect.anchored_position = {point_px.x / px_per_unit, (screen_h - point_px.y) / px_per_unit};
  hand->set_local_scale({scale, scale, 1.0f});
  hand->require<engine::Image>().color.a = alpha;
}

void HintHand::describe(engine::TypeBuilder<HintHand>& t) {
  t.field("targets", &HintHand::targets);
  t.field("drag_to", &HintHand::drag_to);
  t.field("labels", &HintHand::labels);
  t.field("blockers", &HintHand::blockers);
  t.field("delay_sec", &HintHand::delay_sec);
  t.field("idle_sec", &HintHand::idle_sec);
  t.field("hand", &HintHand::hand);
  t.field("label", &HintHand::label);
}

}  // namespace game
