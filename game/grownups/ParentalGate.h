// The grown-up check in front of every way out of the game for a child (the privacy page, the
// store page, the settings): a sum written out in words ("What is seven plus five?") with three
// number buttons, a new random sum each time, over a dim that takes every touch. A reader answers
// it at a glance; a child who cannot read yet has nothing to go on. The right number lets the
// waiting action run; a wrong one, or the close button, shuts the gate and nothing happens.
//
//   ParentalGate::Ask("privacy page", [] { ... });    every caller goes through this one door
//   open_link("store page", url)                     the door for addresses (below)
//
// The setting `parental_gate: off` in content/game.yaml switches the check off for a build that
// brings a gate of its own: Ask then runs the action at once. Any other value, or none, keeps it.
//
// Scene data (content/scenes/fragments/Gate.yaml): this component sits on the gate's object,
// which starts inactive and is a full-screen UI element with a dim Image on a canvas of its own
// above every popup. Question is the Text the sum is written in; Answer ("GateAnswer") and
// WrongAnswers ("GateWrong0", "GateWrong1") are the three number buttons, each with a Text child
// for its number, bound to Right and to Wrong; the close button ("GateClose") is bound to Close.
// Slots are the three anchored positions the buttons are dealt to, in a new order every time, so
// the right one has no place of its own. The object's own scale is the one it pops in to.
//
// A scene with links but without a gate is an engine error at the caller: nothing opens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace game {

class ParentalGate : public engine::Component {
 public:
  ENGINE_COMPONENT(ParentalGate)

  // The setting that switches the gate off ("off"); anything else keeps it on.
  static constexpr std::string_view kSettingKey = "parental_gate";

  // Where the sum is written.
  engine::Ref<engine::Text> Question;
  // The button with the right number, and the two with wrong ones.
  engine::Ref<engine::Object> Answer;
  engine::List<engine::Ref<engine::Object>> WrongAnswers;
  // The three places of the number buttons (reference units, anchored positions).
  engine::List<engine::Vec2> Slots;
  // Played when the gate shuts without letting through (optional).
  engine::Ref<engine::AudioSource> ShutSound;

  // Runs `then` behind the gate: at once when the setting switches it off, otherwise after a
  // right answer on this scene's gate. `what` names the action in the log. A scene without a
  // gate is an engine error (the caller's error boundary logs it) and `then` never runs.
  static void Ask(std::string_view what, std::function<void()> then);
  // Whether the setting keeps the gate on.
  static bool enabled();

  // The buttons. A press while the gate is not up does nothing, so a double tap cannot let an
  // action through twice.
  void Right();
  void Wrong();
  void Close();

  // Whether the gate is up (from its showing until it is answered or closed).
  bool is_up() const { return up_; }
  // The right number of the sum shown; 0 when none is.
  int answer() const { return answer_; }

  static void describe(engine::TypeBuilder<ParentalGate>& t);

 private:
  void show(std::string_view what, std::function<void()> then);
  // A new sum, its numbers on the buttons and the buttons dealt to the slots.
  void deal_question();
  void shut(bool let_through);

  bool up_ = false;
  int answer_ = 0;
  std::string what_;
  std::function<void()> then_;
  bool has_scene_scale_ = false;
  engine::Vec3 scene_scale_{1.0f, 1.0f, 1.0f};
};

// Opens an https address behind the gate; the address is checked when it opens (the runtime
// opens https only, never through a shell). `opened`, if given, runs once it has been opened.
void open_link(std::string_view what, std::string url, std::function<void()> opened = {});

}  // namespace game
