/*
 * Drives the theme selection scene from the title or the boot scene through to the first stage,
 * and checks what it leaves in GameManager and LoadingScene. A theme button sets one flag and a
 * destination number, and the loading screen then uses that number to open the stage. The buttons
 * only work once the panel has glided in, about 2.5 s after the scene opens, so scripts that tap a
 * theme wait 2.6 s first. The state behind the static accessors belongs to the current runtime, so
 * a test builds its Shell before touching it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainSelection.h"
#include "game/state/GameManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::GameManager;
using game::LoadingScene;
using shell_test::Shell;

// The four theme flags, in the order plain, scoop, unicorn, mermaid.
std::vector<bool> theme_flags() {
  const GameManager& g = GameManager::Instance();
  return {g.NormalIcebool, g.Scopebool, g.Unicornbool, g.mermaidbool};
}

struct ThemeCase {
  const char* button;
  std::vector<bool> flags;
  int scene_number;
  const char* first_scene;
};

std::ostream& operator<<(std::ostream& out, const ThemeCase& c) {
  return out << c.button;
}

class ThemeButtons : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeButtons, SetOneFlagAndTheDestinationAndGoThroughTheLoadingScreenToTheFirstStage) {
  const ThemeCase& theme = GetParam();
  Shell shell(shell_test::returning_player());
  // A theme of an earlier play-through is still set when the player comes back here.
  GameManager::Instance().mermaidbool = true;
  // With two flags left set, the exact comparison below fails unless the old ones are cleared. The
  // Plain and Mermaid cases alone would not show this for their own flag, but Scoop and Unicorn
  // do.
  GameManager::Instance().NormalIcebool = true;
  // No button leads to 9, so each case has to overwrite it.
  LoadingScene::SceneNumber = 9;
  shell.open("1.Selection");

  // The panel waits 0.5 s and glides for 2 s; 2.6 s leaves a small margin before the tap.
  shell.run(std::string("wait 2.6\ntap \"") + theme.button + "\"\nuntil-scene LoadingScene 1\n" +
            "until-scene " + theme.first_scene + " 6\n");

  EXPECT_EQ(theme_flags(), theme.flags);
  EXPECT_EQ(LoadingScene::SceneNumber, theme.scene_number);
  // The full list of loads also rules out a detour or a second load of any scene.
  EXPECT_EQ(shell.scenes(),
            (std::vector<std::string>{"Boot", "1.Selection", "LoadingScene", theme.first_scene}));
  // The mediation's interstitial, asked for once, 2 s into the loading screen; the stage opens
  // 4.2 s in.
  const double loading = shell.loaded_at("LoadingScene");
  const auto adverts = shell.shown_adverts();
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0].call, "interstitial.show Google");
  EXPECT_NEAR(adverts[0].t_sec - loading, 2.0, shell_test::kFrameSec);
  EXPECT_NEAR(shell.loaded_at(theme.first_scene) - loading, 4.2, 1.5 * shell_test::kFrameSec);
  EXPECT_EQ(shell.h().count("error"), 0);
}

// Plain and Scoop share destination 0 and the same first stage, so only the flags tell them apart.
// The button name doubles as the test's suffix and so must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    ThemeSelection, ThemeButtons,
    ::testing::Values(ThemeCase{"Plain", {true, false, false, false}, 0, "0.Mixing"},
                      ThemeCase{"Scoop", {false, true, false, false}, 0, "0.Mixing"},
                      ThemeCase{"Unicorn", {false, false, true, false}, 2, "0.UnicornMix"},
                      ThemeCase{"Mermaid", {false, false, false, true}, 1, "0.Mixing1"}),
    [](const auto& param_info) { return std::string(param_info.param.button); });

TEST(ThemeSelection, StartsANewPlayThroughButKeepsTheColourConeAndMouldChoices) {
  Shell shell(shell_test::returning_player());
  GameManager& g = GameManager::Instance();
  // Every value set here differs from the one expected after a reset, so a field that was wrongly
  // kept or wrongly cleared shows up below.
  g.Scopebool = true;
  g.Unicornbool = true;
  g.check = true;
  g.EatCheck = true;
  g.Value = 5;
  g.ColorVal = 3;
  g.ConeVal = 2;
  g.Mermaidval = 4;
  g.EggMermaid = true;

  shell.open("1.Selection");

  EXPECT_EQ(theme_flags(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(g.check);
  EXPECT_FALSE(g.EatCheck);
  EXPECT_EQ(g.Value, 0);
  EXPECT_EQ(g.ColorVal, 3);
  EXPECT_EQ(g.ConeVal, 2);
  EXPECT_EQ(g.Mermaidval, 4);
  EXPECT_TRUE(g.EggMermaid);
}

TEST(ThemeSelection, LowersTheMusicAndAsksForTheBottomBanner) {
  Shell shell(shell_test::returning_player());
  shell.open("0.Main");
  EXPECT_FLOAT_EQ(shell.music().volume(), 1.0f);
  // Drops the title's own advert calls, so the list compared below holds only what follows the tap
  // on play.
  shell.h().clear_events();

  shell.run("tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");

  EXPECT_FLOAT_EQ(shell.music().volume(), 0.3f);
  std::vector<std::string> calls;
  for (const auto& c : shell.ad_calls()) calls.push_back(c.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"banner.show Banner"}));
}

TEST(ThemeSelection, ThePanelGlidesInLinearlyAndOnlyThenTheThemeButtonsWork) {
  Shell shell(shell_test::returning_player());
  shell.open("1.Selection");
  auto& panel = shell.object("Panel (1)").require<engine::ScrollView>();
  const double opened = shell.rt().time_sec();
  const auto elapsed = [&] { return shell.rt().time_sec() - opened; };

  // Nothing moves for the first half second.
  shell.h().step_seconds(0.45);
  // The panel rests at 0 across and 1 down until the glide starts; both axes then run together
  // from 0.4.
  EXPECT_FLOAT_EQ(panel.horizontal_normalized_position(), 0.0f);
  EXPECT_FLOAT_EQ(panel.vertical_normalized_position(), 1.0f);

  // Halfway through the 2 s glide, halfway from 0.4 back to 0, on both axes.
  shell.h().step_seconds(1.05);
  // At 1.5 s elapsed this gives 0.4 * (1 - 1.0 / 2.0) = 0.2. The real elapsed time is used because
  // stepping ends on whole frames.
  EXPECT_NEAR(panel.horizontal_normalized_position(), 0.4 * (1.0 - (elapsed() - 0.5) / 2.0), 0.01);
  EXPECT_FLOAT_EQ(panel.vertical_normalized_position(), panel.horizontal_normalized_position());

  // A tap now is too early: the theme buttons are still disabled.
  shell.run("tap \"Plain\"\nwait 0.5\n");
  EXPECT_TRUE(shell.scene_is("1.Selection"));
  EXPECT_FALSE(shell.object("Plain").require<engine::Button>().enabled());

  // The glide lands exactly on its end, and then every theme button works.
  shell.h().step_seconds(0.6);
  // Compared exactly, unlike the halfway point: the last step must set the end value and not stop
  // a rounding error short of it.
  EXPECT_EQ(panel.horizontal_normalized_position(), 0.0f);
  EXPECT_EQ(panel.vertical_normalized_position(), 0.0f);
  for (const char* name : {"Plain", "Scoop", "Unicorn", "Mermaid"}) {
    EXPECT_TRUE(shell.object(name).require<engine::Button>().enabled()) << name;
  }
  shell.run("tap \"Plain\"\nuntil-scene LoadingScene 1\n");
}

TEST(ThemeSelection, ANumberOutsideTheThemesOnlyClicks) {
  Shell shell(shell_test::returning_player());
  shell.open("1.Selection");
  // A valid destination as a marker: it must survive the call, and the default of 0 would not show
  // a reset.
  LoadingScene::SceneNumber = 2;
  shell.h().clear_events();

  auto& selection = *shell.rt().find_component<game::MainSelection>();
  // The themes are numbered below 4, so this is the first number past them. The call still
  // succeeds, since the method exists and merely has no theme to set.
  ASSERT_TRUE(shell.rt().invoke(selection, "Selection", 4, "test"));
  shell.h().step_seconds(0.5);

  const auto sounds = shell.h().texts("sound", "object");
  ASSERT_EQ(sounds.size(), 1u);
  // The click is one of several sounds, so any name of the family is accepted, including the one
  // spelt with a capital.
  EXPECT_TRUE(sounds[0].rfind("click", 0) == 0 || sounds[0] == "Click-12") << sounds[0];
  EXPECT_EQ(theme_flags(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(LoadingScene::SceneNumber, 2);
  EXPECT_TRUE(shell.scene_is("1.Selection"));
}

// Each runtime is a run of its own: a theme picked and a destination set in one are not seen by
// a second one, and the first keeps them while the second plays.
TEST(ThemeSelection, ANewRuntimeStartsANewRunAndTwoRunsShareNothing) {
  Shell first(shell_test::returning_player());
  first.open("1.Selection");
  first.run("wait 2.6\ntap \"Mermaid\"\n");
  ASSERT_EQ(GameManager::Instance().theme(), game::Theme::Mermaid);
  ASSERT_EQ(LoadingScene::SceneNumber, 1);
  GameManager::Instance().ColorVal = 4;
  {
    // Building the second Shell makes its runtime the current one, so the same static accessors
    // now read fresh values: no theme, colour 0 and destination 0.
    Shell second(shell_test::returning_player());
    second.open("0.Main");
    EXPECT_EQ(GameManager::Instance().theme(), std::nullopt);
    EXPECT_EQ(GameManager::Instance().ColorVal, 0);
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    EXPECT_EQ(LoadingScene::loadNumber, 0);
  }
  // The accessors follow the current runtime, so the first has to be made current again before its
  // values can be read.
  first.rt().make_current();
  EXPECT_EQ(GameManager::Instance().theme(), game::Theme::Mermaid);
  EXPECT_EQ(GameManager::Instance().ColorVal, 4);
  EXPECT_EQ(LoadingScene::SceneNumber, 1);
}

}  // namespace
