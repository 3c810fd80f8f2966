/*
 * Opens a scene, sends the back key through a scripted run, and compares the active scene and the
 * whole list of scenes visited with what is expected. The parameterised test takes one step from
 * each starting scene. The other two cover a key held over a scene change, and a longer round trip
 * after which the kept objects are counted by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/shell/LoadingScene.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shell_test::Shell;

struct BackCase {
  const char* from;
  const char* to;
};

std::ostream& operator<<(std::ostream& out, const BackCase& c) {
  return out << "from " << c.from;
}

class BackKeyFrom : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyFrom, LeadsToTheTitleFromTheSelectionAndToTheSelectionFromAnywhereElse) {
  const BackCase& c = GetParam();
  Shell shell(shell_test::returning_player());
  game::LoadingScene::SceneNumber = 7;  // the loading screen would otherwise leave by itself
  shell.open(c.from);

  shell.run("back 0\nwait 0.2\n");

  EXPECT_EQ(shell.rt().active_scene_name(), c.to);
  // The full history is compared, so an extra scene in between fails too. From "Stage" it is Boot,
  // Stage, 1.Selection; from "0.Main" the target equals the start, nothing is appended, and a
  // reload of the title would show as a third entry.
  std::vector<std::string> expected{"Boot", c.from};
  if (std::string(c.from) != c.to) expected.push_back(c.to);
  EXPECT_EQ(shell.scenes(), expected);
}

INSTANTIATE_TEST_SUITE_P(BackKey, BackKeyFrom,
                         ::testing::Values(BackCase{"1.Selection", "0.Main"},
                                           BackCase{"Stage", "1.Selection"},
                                           BackCase{"LoadingScene", "1.Selection"},
                                           BackCase{"Topping", "1.Selection"},
                                           BackCase{"0.Main", "0.Main"}),
                         [](const auto& param_info) {
                           std::string name = param_info.param.from;
                           // Test names may hold only letters, digits and underscores, so
                           // "1.Selection" becomes "1_Selection".
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(BackKey, HeldAcrossTheSceneChangeItTakesOneStepOnly) {
  Shell shell(shell_test::returning_player());
  shell.open("Stage");

  // The key is still down when 1.Selection opens. If that counted as a new press there, 0.Main
  // would follow in the list.
  shell.run("back 0.5\nwait 0.5\n");

  EXPECT_EQ(shell.scenes(), (std::vector<std::string>{"Boot", "Stage", "1.Selection"}));
}

TEST(BackKey, KeptObjectsBootedOnceStaySingleThroughVisitsToEveryScene) {
  Shell shell(shell_test::returning_player());
  shell.open("0.Main");

  shell.run(
      "tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n"
      "back 0\nuntil-scene 0.Main 1\n"
      "tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n"
      "wait 2.6\ntap \"Scoop\"\nuntil-scene 0.Mixing 6\n"
      "back 0\nuntil-scene 1.Selection 1\n"
      "back 0\nuntil-scene 0.Main 1\n");

  for (const char* name : {"BGS", "Back Key", "Ads"}) {
    const auto all = shell.rt().all_objects();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&](const engine::Object* o) { return o->name() == name; }),
              1)
        << name;
  }
  // The music started once on the first title and played on through every scene.
  const auto sounds = shell.h().texts("sound", "object");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BGS"), 1);
  EXPECT_TRUE(shell.music().is_playing());
  EXPECT_EQ(shell.h().count("error"), 0);
}

}  // namespace
