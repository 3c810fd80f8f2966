// Every button a child or a parent presses answers with a click, on the shipped scenes: the
// title's consent tick, Play and Privacy, the exit popup's buttons, the rating popup's buttons
// and the end buttons of the topping scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// The prefix match is case-sensitive and takes numbered names such as "click_1"; "Click-12" starts
// with a capital, so it has to be named by itself.
bool is_click(const std::string& sound) {
  return sound.rfind("click", 0) == 0 || sound == "Click-12";
}

// The state the game is brought to before the press; it picks both the stored preferences and the
// script that leads there.
enum class Where { FirstRun, Title, ExitPopup, RatePopup, Eating };

struct ClickCase {
  const char* button;
  Where where;
};

// Lets gtest print the button's name for a failing case instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ClickCase& c) {
  return out << c.button;
}

class AButtonPress : public ::testing::TestWithParam<ClickCase> {};

TEST_P(AButtonPress, Clicks) {
  const ClickCase& c = GetParam();
  // Empty preferences make this a first run; every other case starts with the recipe card already
  // closed once.
  GameRun game(c.where == Where::FirstRun ? engine::Preferences::Values{}
                                          : e2e::card_closed_before());
  switch (c.where) {
    case Where::FirstRun:
    case Where::Title:
      game.start();
      game.run("wait 0.5\n");
      break;
    case Where::ExitPopup:
      game.start();
      game.run("wait 0.5\nback 0\nwait 1.1\n");
      break;
    case Where::RatePopup:
    case Where::Eating:
      game.open_topping(0);
      game.run("tap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
      // The end buttons are reached through the rating popup, so this case runs the same script
      // and then dismisses it.
      if (c.where == Where::Eating) game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
      break;
  }
  // The taps on the way here may click too; without this they would be counted below.
  game.h().clear_events();

  game.run(std::string("tap \"") + c.button + "\"\nwait 0.3\n");

  const auto sounds = game.h().texts("sound", "object");
  // Exactly one: a silent button gives 0 and a doubled click 2, while sounds of other names may
  // play alongside.
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), is_click), 1)
      << fmt::format("{}", fmt::join(sounds, ", "));
}

// The button's name becomes the test's name, so each button can be listed once only, in letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, AButtonPress,
    ::testing::Values(
        ClickCase{"AcceptBtn", Where::FirstRun}, ClickCase{"PlayBtn", Where::Title},
        ClickCase{"PrivacyBtn", Where::Title}, ClickCase{"ExitStayBtn", Where::ExitPopup},
        ClickCase{"ExitQuitBtn", Where::ExitPopup}, ClickCase{"RateNowBtn", Where::RatePopup},
        ClickCase{"RateLaterBtn", Where::RatePopup}, ClickCase{"RateNeverBtn", Where::RatePopup},
        ClickCase{"HomeBtn", Where::Eating}, ClickCase{"SelectionBtn", Where::Eating},
        ClickCase{"StoreBtn", Where::Eating}),
    [](const auto& param_info) { return std::string(param_info.param.button); });

}  // namespace
