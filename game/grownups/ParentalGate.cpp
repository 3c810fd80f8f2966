#include "game/grownups/ParentalGate.h"

#include <array>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "game/common/SceneLookup.h"
#include "game/shell/Settings.h"

namespace game {
namespace {

// The pop in: from this share of its size, over seconds. It never starts from nothing, so the
// buttons can be pressed from the first frame the gate is up.
constexpr float kPopInFrom = 0.7f;
constexpr float kPopInSec = 0.2f;
// The two numbers of a sum, each from 1 to 9, so it can be written in words a grown-up reads at
// a glance and the answer fits a button.
constexpr int kLowest = 1;
constexpr int kHighest = 9;
constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};

// The number on a button: its Text child.
void label(engine::Object& button, int number) {
  for (const auto& child : button.children()) {
    if (auto* text = child->get<engine::Text>()) {
      text->text = std::to_string(number);
      return;
    }
  }
  engine::fail("gate button \"{}\" has no Text child for its number", button.name());
}

}  // namespace

bool ParentalGate::enabled() {
  return Settings::get().setting(kSettingKey, "on") != "off";
}

void ParentalGate::Ask(std::string_view what, std::function<void()> then) {
  if (!enabled()) {
    engine::log_info("GATE: off in this build; the {} opens", what);
    then();
    return;
  }
  scene_component<ParentalGate>(engine::Runtime::current()).show(what, std::move(then));
}

void ParentalGate::show(std::string_view what, std::function<void()> then) {
  // Check the scene's side first: a gate that cannot deal a sum lets nothing wait on it.
  if (WrongAnswers.size() != 2 || Slots.size() != 3) {
    engine::fail("the gate needs 2 WrongAnswers and 3 Slots (has {} and {})", WrongAnswers.size(),
                 Slots.size());
  }
  deal_question();
  what_ = what;
  then_ = std::move(then);
  up_ = true;
  engine::log_info("GATE: asking before the {}", what_);
  engine::Object& gate = object();
  // The scale the scene gave it, taken before the first pop in changes it (the gate starts
  // inactive, so nothing of it runs before it is first shown).
  if (!has_scene_scale_) {
    scene_scale_ = gate.local_scale();
    has_scene_scale_ = true;
  }
  gate.set_local_scale({scene_scale_.x * kPopInFrom, scene_scale_.y * kPopInFrom, scene_scale_.z});
  gate.set_active(true);
  engine::tween::scale(gate, scene_scale_, kPopInSec).ease(engine::Ease::OutBack);
}

void ParentalGate::deal_question() {
  const int a = engine::random_range(kLowest, kHighest + 1);
  const int b = engine::random_range(kLowest, kHighest + 1);
  answer_ = a + b;
  Question->text = std::string("What is ") + kWords[a] + " plus " + kWords[b] + "?";

  // Two wrong numbers near the right one (so neither the smallest nor the biggest gives it away),
  // different from it and from each other, never below 1.
  int wrong[2];
  for (int i = 0; i < 2; ++i) {
    int candidate = 0;
    do {
      candidate = answer_ + engine::random_range(-3, 4);
    } while (candidate < 1 || candidate == answer_ || (i == 1 && candidate == wrong[0]));
    wrong[i] = candidate;
  }
  label(*Answer, answer_);
  label(*WrongAnswers[0], wrong[0]);
  label(*WrongAnswers[1], wrong[1]);

  // The buttons dealt to the slots in a new order.
  std::array<engine::Object*, 3> buttons = {&*Answer, &*WrongAnswers[0], &*WrongAnswers[1]};
  for (int i = 2; i > 0; --i) std::swap(buttons[i], buttons[engine::random_range(0, i + 1)]);
  for (int i = 0; i < 3; ++i) {
    buttons[i]->require<engine::UiRect>().anchored_position = Slots[i];
  }
}

void ParentalGate::Right() {
  if (up_) shut(true);
}

void ParentalGate::Wrong() {
  if (up_) shut(false);
}

void ParentalGate::Close() {
  if (up_) shut(false);
}

void ParentalGate::shut(bool let_through) {
  up_ = false;
  answer_ = 0;
  object().set_active(false);
  std::function<void()> then = std::exchange(then_, {});
  if (!let_through) {
    engine::log_info("GATE: closed; the {} stays shut", what_);
    if (ShutSound) ShutSound->play();
    return;
  }
  engine::log_info("GATE: answered; the {} opens", what_);
  runtime().guard({&object(), this, "Right: " + what_}, [&] { then(); });
}

void ParentalGate::describe(engine::TypeBuilder<ParentalGate>& t) {
  t.field("Question", &ParentalGate::Question);
  t.field("Answer", &ParentalGate::Answer);
  t.field("WrongAnswers", &ParentalGate::WrongAnswers);
  t.field("Slots", &ParentalGate::Slots);
  t.field("ShutSound", &ParentalGate::ShutSound);
  t.op("Right", &ParentalGate::Right);
  t.op("Wrong", &ParentalGate::Wrong);
  t.op("Close", &ParentalGate::Close);
}

void open_link(std::string_view what, std::string url, std::function<void()> opened) {
  ParentalGate::Ask(what, [url = std::move(url), opened = std::move(opened)] {
    engine::Runtime::current().open_url(url);
    if (opened) opened();
  });
}

}  // namespace game
