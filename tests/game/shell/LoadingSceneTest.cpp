/*
 * Opens the loading screen with a chosen destination number and checks its timeline: an advert at
 * 2 s, music at about 4 s and the next scene at 4.2 s. Each test builds a Shell, sets
 * LoadingScene::SceneNumber, loads the scene and reads the trace events back through the fixture.
 * The number has to be set after the Shell is built, since that state belongs to the current
 * runtime, and before the scene loads. Other tests cover a number with no scene, the back key and
 * a run without the music object.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/shell/LoadingScene.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::LoadingScene;
using shell_test::kFrameSec;
using shell_test::Shell;

struct Destination {
  int scene_number;
  const char* scene;
  const char* advert;
};

// Lets GoogleTest print a failing parameter by its number instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Destination& d) {
  return out << "SceneNumber " << d.scene_number;
}

class LoadingDestinations : public ::testing::TestWithParam<Destination> {};

TEST_P(LoadingDestinations, AskForTheirAdvertAtTwoSecondsAndOpenTheirSceneAtFourPointTwo) {
  const Destination& d = GetParam();
  Shell shell(shell_test::returning_player());
  LoadingScene::SceneNumber = d.scene_number;
  shell.open("LoadingScene");
  // Booting comes first, so times are measured from the load of this scene and not from the start
  // of the run.
  const double opened = shell.loaded_at("LoadingScene");
  auto& bar = shell.object("Bar").require<engine::Image>();
  EXPECT_EQ(bar.fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Camera::main(shell.rt())->aspect(), 0.6666667f);

  shell.run(std::string("until-scene ") + d.scene + " 6\n");

  const auto adverts = shell.shown_adverts();
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0].call, d.advert);
  EXPECT_NEAR(adverts[0].t_sec - opened, 2.0, kFrameSec);
  // The scene may open up to one and a half frames (25 ms) either side of 4.2 s, because timers
  // are only seen on frame boundaries.
  EXPECT_NEAR(shell.loaded_at(d.scene) - opened, 4.2, 1.5 * kFrameSec);
  EXPECT_EQ(LoadingScene::loadNumber, 1);
  EXPECT_EQ(shell.h().count("error"), 0);
}

// The number becomes the test's suffix, so each Destination needs its own scene_number: GoogleTest
// refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(
    LoadingScreen, LoadingDestinations,
    ::testing::Values(Destination{0, "0.Mixing", "interstitial.show Google"},
                      Destination{1, "0.Mixing1", "interstitial.show Google"},
                      Destination{2, "0.UnicornMix", "interstitial.show Google"},
                      Destination{3, "Topping", "interstitial.show Vendo"}),
    [](const auto& param_info) { return std::to_string(param_info.param.scene_number); });

TEST(LoadingScreen, ADestinationWithoutASceneAsksForNothingAndStays) {
  Shell shell(shell_test::returning_player());
  LoadingScene::SceneNumber = 7;
  shell.open("LoadingScene");

  // Six seconds is well past the 4.2 s at which a known destination opens, so a late scene change
  // would show here.
  shell.h().step_seconds(6.0);

  EXPECT_TRUE(shell.scene_is("LoadingScene"));
  EXPECT_TRUE(shell.shown_adverts().empty());
  EXPECT_EQ(shell.object("Bar").require<engine::Image>().fill_amount(), 1.0f);
  EXPECT_EQ(LoadingScene::loadNumber, 1);
}

TEST(LoadingScreen, PausesTheMusicAndPlaysItWhenTheBarIsFullWhetherOrNotItWasPlaying) {
  for (const bool playing_before : {true, false}) {
    SCOPED_TRACE(playing_before ? "music playing" : "music stopped");
    Shell shell(shell_test::returning_player());
    LoadingScene::SceneNumber = 0;
    // Boot and load are separate here, unlike in open(), because the music has to be started
    // between them.
    shell.boot();
    if (playing_before) shell.music().play();
    ASSERT_TRUE(shell.h().load("LoadingScene"));

    EXPECT_FALSE(shell.music().is_playing());
    // Only music that was playing ends up paused; music that was stopped stays merely stopped.
    EXPECT_EQ(shell.music().is_paused(), playing_before);
    // The two steps bracket the full bar: silent at 3.9 s, playing at 4.05 s, which is still
    // before the scene change at 4.2 s.
    shell.h().step_seconds(3.9);
    EXPECT_FALSE(shell.music().is_playing());
    shell.h().step_seconds(0.15);
    EXPECT_TRUE(shell.music().is_playing());
    EXPECT_TRUE(shell.scene_is("LoadingScene"));
  }
}

TEST(LoadingScreen, TheBackKeyLeavesForTheThemeSelectionAndTheAdvertOnlyComesIfItWasDue) {
  struct Case {
    const char* script;
    std::size_t adverts;
  };
  // The advert is due at 2 s, so leaving at 1.5 s shows none and leaving at 2.5 s comes after the
  // one.
  for (const Case& c : {Case{"wait 1.5\nback 0\n", 0}, Case{"wait 2.5\nback 0\n", 1}}) {
    SCOPED_TRACE(c.script);
    Shell shell(shell_test::returning_player());
    LoadingScene::SceneNumber = 2;
    shell.boot();
    shell.music().play();
    ASSERT_TRUE(shell.h().load("LoadingScene"));

    // The extra 5 s runs past the 4.2 s mark, so a timer left over from the loading screen would
    // open the destination or show an advert here.
    shell.run(std::string(c.script) + "until-scene 1.Selection 1\nwait 5\n");

    EXPECT_TRUE(shell.scene_is("1.Selection"));
    // loaded_at() gives -1.0 for a scene that never loaded.
    EXPECT_EQ(shell.loaded_at("0.UnicornMix"), -1.0);
    EXPECT_EQ(shell.shown_adverts().size(), c.adverts);
    // Nobody plays the music again until the title or the next loading screen.
    EXPECT_TRUE(shell.music().is_paused());
  }
}

TEST(LoadingScreen, WithoutTheMusicObjectItSaysSoAndStillOpensTheDestination) {
  Shell shell(shell_test::returning_player());
  LoadingScene::SceneNumber = 3;
  // The kept objects come from the boot scene, which this test skips, so the music is looked for
  // in vain twice: when the scene is created and again in Next.
  shell.h().expect_error("create: music: no active object named \"BGS\"");
  shell.h().expect_error("Next: music: no active object named \"BGS\"");
  ASSERT_TRUE(shell.h().load("LoadingScene"));

  shell.run("until-scene Topping 6\n");

  const auto errors = shell.h().texts("error", "text");
  ASSERT_EQ(errors.size(), 2u);
  for (const std::string& e : errors) EXPECT_NE(e.find("\"BGS\""), std::string::npos) << e;
}

}  // namespace
