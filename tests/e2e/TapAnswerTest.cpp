// A tap on something that cannot do anything yet is answered: the thing wiggles and a soft
// "boing" plays, and nothing else happens; the wiggle settles back where it began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

struct NotReadyCase {
  const char* name;
  const char* target;
  void (*reach)(GameRun& game);
  bool ads = true;
};

std::ostream& operator<<(std::ostream& out, const NotReadyCase& c) {
  return out << c.name;
}

// How far the object is from rest: turned (degrees) or grown (scale).
float off_rest(const engine::Object& o) {
  return std::fabs(o.local_euler_angles().z) + std::fabs(o.local_scale().x - 1.0f) * 100.0f;
}

class ATapOnSomethingNotReady : public ::testing::TestWithParam<NotReadyCase> {};

TEST_P(ATapOnSomethingNotReady, WigglesItWithABoingAndDoesNothingElse) {
  const NotReadyCase& c = GetParam();
  GameRun game(e2e::card_closed_before(),
               c.ads ? engine::ads::ScriptedMode::Ready : engine::ads::ScriptedMode::None);
  c.reach(game);
  const std::string scene = game.scene();
  engine::Object& target = game.object(c.target);
  const float rest = off_rest(target);
  game.h().clear_events();

  game.run(std::string("tap \"") + c.target + "\"\nwait 0.1\n");
  EXPECT_GT(std::fabs(off_rest(target) - rest), 0.5f);
  const auto sounds = game.h().texts("sound", "object");
  EXPECT_EQ(sounds, (std::vector<std::string>{"Tap Answer"}));

  game.run("wait 0.4\n");
  EXPECT_NEAR(off_rest(target), rest, 1e-3f);
  EXPECT_EQ(game.scene(), scene);
}

INSTANTIATE_TEST_SUITE_P(GameTaps, ATapOnSomethingNotReady,
                         ::testing::Values(
                             // The theme cards work once their panel has glided in.
                             NotReadyCase{"ThemeCardWhileItsPanelGlides", "Theme1",
                                          [](GameRun& game) {
                                            game.enter_theme_selection();
                                            game.run("wait 0.6\n");
                                          }},
                             // The milk's turn comes after the baking powder's.
                             NotReadyCase{"IngredientNotNextYet", "Milk",
                                          [](GameRun& game) {
                                            game.enter_theme_selection();
                                            game.pick_theme(0);
                                            game.run("until-scene 0.Mixing 5\nwait 6\n");
                                          }},
                             // Cookies wait for a video, and none is to be had.
                             NotReadyCase{"LockedItem", "SpecialTab",
                                          [](GameRun& game) { game.open_topping(0); }, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
