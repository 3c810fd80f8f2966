/*
 * Plays the shipped "Demo" scene as the whole build, once through a script and once by stepping
 * the clock directly. Both tests register the game's components, start a harness on the same
 * options, and then read the outcome from the recorded trace or from the live objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/register_components.h"
#include "tests/support/Harness.h"

namespace {

support::HarnessOptions demo_options() {
  support::HarnessOptions options;
  options.content_dir = engine::Assets::default_content_dir();
  options.build_order = {"Demo"};
  return options;
}

}  // namespace

TEST(DemoScene, PlaysThroughItsIntroTriggerAndReloadWithoutAnError) {
  game::register_components();
  support::Harness h(demo_options());
  ASSERT_TRUE(h.start());
  const auto result = h.run(R"(
    wait 1.3
    tap "Crate"
    wait 4
    tap "Again"
    until-scene Demo 1
    wait 0.5
  )");
  EXPECT_EQ(result.exit_code, 0) << result.reason;
  EXPECT_EQ(h.count("error"), 0);
  // The ball's pop, then the drop landing in the bowl (a trigger), in that order.
  EXPECT_EQ(h.texts("sound", "object"), (std::vector<std::string>{"Pop", "Splash"}));
  // The second "Demo" is the reload from tapping "Again"; the first is the start.
  EXPECT_EQ(h.texts("scene", "name"), (std::vector<std::string>{"Demo", "Demo"}));
  EXPECT_EQ(h.runtime().prefs().get_int("DemoVisits"), 1);
}

TEST(DemoScene, TheBarIsFullTwoSecondsAfterThePop) {
  game::register_components();
  support::Harness h(demo_options());
  ASSERT_TRUE(h.start());
  auto* bar = h.runtime().require("Bar").get<engine::Image>();
  ASSERT_NE(bar, nullptr);
  // The steps add up, so the second check falls at 3.8 s of game time.
  h.step_seconds(1.8);
  EXPECT_LT(bar->fill_amount(), 0.5f);
  h.step_seconds(2.0);
  EXPECT_FLOAT_EQ(bar->fill_amount(), 1.0f);
}
