// The grown-up check on the shipped content: every way out of the game for a child (the privacy
// page from the title and from the consent popup, the store page from the end button and from
// the rating popup's rate now) shows the check first, opens only after the right number and
// never after a wrong one or the close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Targets.h"
#include "engine/runtime/GameConfig.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"
#include "game/grownups/ParentalGate.h"
#include "game/shell/Settings.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

constexpr const char* kPrivacy = "https://example.com/privacy";
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.studio.icecream";

bool gate_up(GameRun& game) {
  const engine::Object* gate = game.rt().find("Gate");
  return gate && gate->active();
}

bool inside_gate(const engine::Object* o) {
  for (; o; o = o->parent()) {
    if (o->name() == "Gate") return true;
  }
  return false;
}

std::string text_of(GameRun& game, const char* path) {
  return game.rt().active_scene()->find_path(path)->require<engine::Text>().text;
}

int number_on(GameRun& game, const char* button) {
  return std::stoi(game.object(button).find_child("Number")->require<engine::Text>().text);
}

// What the grown-up reads: "What is seven plus five?", and the right number on "GateAnswer".
void expect_a_sum_with_its_answer(GameRun& game) {
  static const std::vector<std::string> words = {"zero", "one", "two",   "three", "four",
                                                 "five", "six", "seven", "eight", "nine"};
  const std::string question = text_of(game, "GateCanvas/Gate/Panel/Question");
  std::smatch parts;
  const std::regex sum("What is ([a-z]+) plus ([a-z]+)\\?");
  ASSERT_TRUE(std::regex_match(question, parts, sum)) << question;
  const auto value = [&](const std::string& word) {
    return static_cast<int>(std::find(words.begin(), words.end(), word) - words.begin());
  };
  EXPECT_EQ(number_on(game, "GateAnswer"), value(parts[1]) + value(parts[2])) << question;
  const std::set<int> numbers = {number_on(game, "GateAnswer"), number_on(game, "GateWrong0"),
                                 number_on(game, "GateWrong1")};
  EXPECT_EQ(numbers.size(), 3u) << "three different numbers";
}

// The topping scene of the plain theme, decorated and turned to eating: the rating popup is up
// over the end buttons.
void reach_eating(GameRun& game) {
  game::GameManager& state = game::GameManager::Instance();
  state.set_theme(game::Theme::Plain);
  state.check = false;
  state.EatCheck = false;
  ASSERT_TRUE(game.h().load("Topping"));
  game.run(
      "wait 2.6\ntap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
}

struct Way {
  const char* name;
  // Stored preferences to start with (a first run or a returning player).
  bool returning;
  // Brings the scene to where the link's button is pressable.
  std::function<void(GameRun&)> reach;
  const char* button;
  const char* url;
};

std::vector<Way> ways() {
  return {
      {"TitlePrivacy", true, [](GameRun& g) { g.start(); }, "PrivacyBtn", kPrivacy},
      {"ConsentPrivacy", false, [](GameRun& g) { g.start(); }, "ConsentPrivacyBtn", kPrivacy},
      {"RateNow", true, reach_eating, "RateNowBtn", kStore},
      {"StoreButton", true,
       [](GameRun& g) {
         reach_eating(g);
         g.run("tap \"RateLaterBtn\"\nwait 0.4\n");
       },
       "StoreBtn", kStore},
  };
}

TEST(ParentalGate, EveryLinkOpensOnlyAfterTheRightAnswerAndNeverAfterAWrongOneOrTheClose) {
  const char* const answers[] = {"GateAnswer", "GateWrong0", "GateWrong1", "GateClose"};
  for (const Way& way : ways()) {
    for (const char* answer : answers) {
      SCOPED_TRACE(std::string(way.name) + " then " + answer);
      GameRun game(way.returning ? e2e::returning_player() : engine::Preferences::Values{});
      way.reach(game);
      game.run(std::string("tap \"") + way.button + "\"\nwait 0.3\n");
      ASSERT_TRUE(gate_up(game));
      expect_a_sum_with_its_answer(game);
      EXPECT_EQ(game.h().count("url"), 0);

      // Nothing under the gate can be pressed while it is up: its dim or its panel takes the
      // touch (the rating popup has gone by now).
      if (const engine::Object* under = game.rt().find(way.button)) {
        EXPECT_TRUE(inside_gate(
            engine::ui_element_at(game.rt(), engine::target_point_px(game.rt(), *under))));
      }

      game.run(std::string("tap \"") + answer + "\"\nwait 0.1\n");
      EXPECT_FALSE(gate_up(game));
      const bool right = std::string(answer) == "GateAnswer";
      EXPECT_EQ(game.h().texts("url", "url"),
                right ? std::vector<std::string>{way.url} : std::vector<std::string>{});
      // Rating counts only once the store page has opened; otherwise the popup asks again.
      if (std::string(way.name) == "RateNow") {
        EXPECT_EQ(game.h().prefs().get_int("rate.never"), right ? 1 : 0);
      }
    }
  }
}

TEST(ParentalGate, EachOpeningAsksANewSumWithTheRightNumberInNoFixedPlace) {
  GameRun game(e2e::returning_player());
  game.start();
  std::set<std::string> questions;
  std::set<float> right_places;
  // 40 openings: the chance that a fair draw leaves one of the three places out is below one in
  // a million (with 12 it was about one in fifty).
  for (int i = 0; i < 40; ++i) {
    game.run("tap \"PrivacyBtn\"\nwait 0.3\n");
    ASSERT_TRUE(gate_up(game));
    expect_a_sum_with_its_answer(game);
    questions.insert(text_of(game, "GateCanvas/Gate/Panel/Question"));
    right_places.insert(game.object("GateAnswer").require<engine::UiRect>().anchored_position.x);
    game.run("tap \"GateClose\"\nwait 0.1\n");
  }
  EXPECT_GT(questions.size(), 15u);
  EXPECT_EQ(right_places.size(), 3u);
  EXPECT_EQ(game.h().count("url"), 0);
}

TEST(ParentalGate, ABuildWithItsOwnCheckSwitchesItOffAndTheLinksOpenAtOnce) {
  GameRun game(e2e::returning_player());
  engine::GameConfig config = game::Settings::get();
  config.settings[std::string(game::ParentalGate::kSettingKey)] = "off";
  game::Settings::set(config);
  game.start();
  game.run("tap \"PrivacyBtn\"\nwait 0.3\n");
  EXPECT_FALSE(gate_up(game));
  EXPECT_EQ(game.h().texts("url", "url"), std::vector<std::string>{kPrivacy});
}

}  // namespace
