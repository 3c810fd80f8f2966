/*
 * Presses a PressButton with the pointer and checks that the operation it names runs on its target
 * component. The fixture wires a button in the middle of the screen to a Mixer on another object,
 * and the Mixer writes what it does to the same log. Errors arrive through an observer, so a
 * failed binding can be checked by its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PressButton.h"
#include "engine/runtime/Observer.h"
#include "engine/sequence/Sequence.h"
#include "tests/engine/input/PointerFixture.h"
#include "tests/support/EngineErrors.h"

using namespace engine;
using namespace pointer_test;

namespace {

using Log = std::vector<std::string>;

// Offers one operation of each shape a button can start: without an argument, with an int, and a
// sequence that goes on over later frames. The names given in `describe` are the ones
// press_down_action is matched against. `log` must be set before an operation runs.
struct Mixer : Component {
  ENGINE_COMPONENT(Mixer)
  Log* log = nullptr;
  static void describe(TypeBuilder<Mixer>& t) {
    t.op("Stir", &Mixer::Stir);
    t.op("Pour", &Mixer::Pour);
    t.op("Shake", &Mixer::Shake);
  }
  void Stir() { log->push_back("stir"); }
  void Pour(int cups) { log->push_back("pour " + std::to_string(cups)); }
  Sequence Shake() {
    // 1. Start shaking.
    log->push_back("shake begins");
    co_await wait(0.5f);
    // 2. Stop.
    log->push_back("shake ends");
  }
};

struct ErrorLines : Observer {
  Log lines;
  void on_error(std::string_view text) override { lines.emplace_back(text); }
};

class PressButtonTest : public PointerTest {
 protected:
  PressButtonTest() {
    Object& bowl = scene.create_object("Bowl");
    mixer = &bowl.add<Mixer>();
    mixer->log = &log;
    Object& b = box("Button", {0, 0, 0}, {1, 1});
    button = &b.add<PressButton>();
    button->target = Ref<Component>(*mixer);
    rt.add_observer(&errors);
  }
  // `errors` is destroyed before the runtime in the base class, so it has to be taken off the
  // observer list first.
  ~PressButtonTest() override { rt.remove_observer(&errors); }

  void press_button() { tap_at(px_of({0, 0})); }

  Mixer* mixer = nullptr;
  PressButton* button = nullptr;
  ErrorLines errors;
};

}  // namespace

TEST_F(PressButtonTest, APressStartsTheNamedOperationOnItsTarget) {
  struct Case {
    const char* action;
    int argument;
    const char* heard;
  };
  const Case cases[] = {
      {"Stir", 7, "stir"},  // an operation without an int ignores the argument
      {"Pour", 3, "pour 3"},
      {"Shake", 0, "shake begins"},  // a sequence runs at once up to its first wait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // A tap lasts two frames, far less than the 0.5 s wait in Shake, so that case logs only its
    // beginning. It comes last, so its ending cannot slip into another case.
    log.clear();
    button->press_down_action = c.action;
    button->argument = c.argument;
    press_button();
    EXPECT_EQ(log, (Log{c.heard}));
  }
  EXPECT_EQ(rt.error_count(), 0);
}

TEST_F(PressButtonTest, ASequenceActionGoesOnAfterThePress) {
  button->press_down_action = "Shake";
  press_button();
  // The wait of 0.5 s is 30 frames at 1/60 s; 40 frames leave some room.
  for (int i = 0; i < 40; ++i) idle(1);
  EXPECT_EQ(log, (Log{"shake begins", "shake ends"}));
}

TEST_F(PressButtonTest, ADisabledPressButtonDoesNothing) {
  button->press_down_action = "Stir";
  button->set_enabled(false);
  press_button();
  EXPECT_TRUE(log.empty());
}

TEST_F(PressButtonTest, ABrokenBindingIsLoggedAndPlayGoesOn) {
  const support::ExpectEngineError misspelt("Mixer has no operation \"Stirr\"");
  const support::ExpectEngineError gone("press button action \"Stir\" has been destroyed");
  button->press_down_action = "Stirr";
  press_button();
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("press button Stirr"), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find("no operation \"Stirr\""), std::string::npos) << errors.lines[0];

  button->press_down_action = "Stir";
  mixer->object().destroy();
  // The mixer is only gone once a frame has passed, so the press comes after that.
  idle(1);
  press_button();
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(errors.lines[1].find("destroyed"), std::string::npos) << errors.lines[1];
  // Neither press ran an operation; the misspelt name did not fall back to a similar one.
  EXPECT_TRUE(log.empty());
}
