// Shows the child the next thing to touch: the pointing hand bounces on it (a tap: it dips
// towards the thing and squashes, as a finger pressing it would) or glides from it to where it
// goes (a drag), with a word beside it when there is one ("tap me"). Any scene can use it: put
// it on a canvas of its own above the scene's others, with the hand (a UiRect and an Image that
// lets touches through) and an optional label (a Text) under it, and list what can be next.
//
//   targets    what can be next, the later steps first. Each frame the hand goes to the first
//              target that is ready: active, answering touches now (a live collider, a live
//              interactable button, or neither: then the scene answers a press anywhere) and on
//              screen (things waiting off screen are not next yet).
//   drag_to    per target (same index): where it is dragged to; empty (~) or missing: a tap.
//   labels     per target: the word shown with the hand; empty or missing: none.
//   blockers   while any of these is up (active, and for UI not scaled to nothing), no hint: a
//              popup is over the scene.
//
// When. A target that becomes next is shown after delay_sec of quiet. The finger going down
// anywhere hides the hand; when the target that was next as it went down is still next, the
// hand comes back after idle_sec without a touch (a new target still comes after delay_sec). So the
// next thing is always pointed out, and a child who does nothing for a while sees it again; a child
// who is busy is not pestered.
//
// Where. The hand's pivot is the fingertip; it is placed on the target's centre in screen
// pixels (the same point a replay's "Name" target presses), so it follows a target that moves.
#pragma once

#include <string>

#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class HintHand : public engine::Component {
 public:
  ENGINE_COMPONENT(HintHand)

  engine::List<engine::Ref<engine::Object>> targets;
  engine::List<engine::Ref<engine::Object>> drag_to;
  engine::List<std::string> labels;
  engine::List<engine::Ref<engine::Object>> blockers;
  // Seconds of quiet before a new next thing is pointed out.
  float delay_sec = 0.8f;
  // Seconds without a touch before the hand comes back to the same thing.
  float idle_sec = 5.0f;
  // The hand: a UiRect whose pivot is the fingertip, and an Image.
  engine::Ref<engine::Object> hand;
  // A Text shown with the hand when the target has a label; may be unset.
  engine::Ref<engine::Object> label;

  // The bounce, in seconds and reference units.
  static constexpr float kTapPeriodSec = 1.0f;
  static constexpr float kTapDip = 26.0f;
  static constexpr float kTapSquash = 0.88f;
  static constexpr float kGlideSec = 1.2f;
  static constexpr float kGlideRestSec = 0.5f;
  static constexpr float kFadeSec = 0.2f;

  void on_create() override;
  void on_step(float dt_sec) override;

  // The target the hand points at now, or null while it is hidden.
  engine::Object* shown_target() const { return shown_ ? current_ : nullptr; }
  // The first ready target, shown or not.
  engine::Object* next_target() const;

  static void describe(engine::TypeBuilder<HintHand>& t);

 private:
  bool ready(const engine::Object& target) const;
  bool blocked() const;
  void show(bool visible);
  // Puts the fingertip at a screen point, squashed by `scale`, at `alpha`.
  void place(engine::Vec2 point_px, float scale, float alpha);

  engine::Object* current_ = nullptr;
  bool shown_ = false;
  // Whether the finger went down since the current target became next.
  bool touched_ = false;
  // Seconds since the later of the last touch and the current target becoming next.
  float quiet_sec_ = 0.0f;
  // Seconds the hand has been showing (its gesture's clock).
  float shown_sec_ = 0.0f;
};

}  // namespace game
