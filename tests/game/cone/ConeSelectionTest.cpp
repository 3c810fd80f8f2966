// The cone choice, in a scene built here: each theme's panel and dressing, the choice, the camera
// and the next button, and each theme's way out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/cone/ConeSelection.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using game::ConeSelection;
using game::GameManager;
using stage_test::sprite_of;
using stage_test::Theme;

// Cones are numbered 0 to 3, so kCones is also the first index without a look, as the last test
// uses it.
constexpr int kCones = 4;

// A panel "Panel1" with one button per cone under a row object; the first button is left
// disabled by the scene, the others enabled.
Object& add_row(engine::Scene& scene, ConeSelection& controller, const std::string& row,
                const char* op, bool active) {
  // Both rows hold a panel named "Panel1", so the row above it is what tells them apart. Button
  // names start with the row's name, which keeps a lookup such as "PlainCone1" unique.
  Object& holder = scene.create_object(row);
  holder.set_active(active);
  Object& panel = scene.create_object("Panel1", &holder);
  auto& scroll = panel.add<engine::ScrollView>();
  scroll.set_horizontal_normalized_position(1.0f);
  scroll.set_vertical_normalized_position(1.0f);
  for (int i = 0; i < kCones; ++i) {
    auto& button = scene.create_object(row + std::to_string(i), &panel).add<engine::Button>();
    button.add_click(controller, op, i);
    button.set_enabled(i != 0);
    // Both rows add to the same list, so it ends up with eight buttons: the plain row's at 0 to 3
    // and the unicorn row's at 4 to 7.
    controller.Allbtn.push_back(&button);
  }
  return holder;
}

void build_cone_scene(engine::Scene& scene) {
  Object& camera = scene.create_object("Main Camera");
  auto& cam = camera.add<engine::Camera>();
  auto& controller = scene.create_object("Stage").add<ConeSelection>();
  Object& parlour = scene.create_object("Parlour");
  Object& plain = scene.create_object("Dressing Plain", &parlour);
  Object& unicorn = scene.create_object("Dressing Unicorn", &parlour);
  unicorn.set_active(false);
  Object& cone = scene.create_object("Cone");
  // Already at its final x and well below the stand, so the hop to y -0.48 is purely vertical.
  cone.set_position({-0.12f, -7.0f, 0});
  stage_test::add_sprite(cone, "cone_scene");
  Object& next = scene.create_object("Next");
  next.set_position({5.0f, -3.0f, 0});

  controller.Cone = &cone;
  // The order of these two calls sets the order of the shared button list. Each row calls its own
  // method, so a plain and a unicorn button with the same number lead to different sprites.
  controller.Panl = &add_row(scene, controller, "PlainCone", "CoinSelection", true);
  controller.Panl1 = &add_row(scene, controller, "UnicornCone", "UnicorSelection", false);
  controller.Cam = &cam;
  controller.Unicorn = {&plain, &plain, &unicorn, &plain};
  controller.NextBtn = &next;
  for (int i = 0; i < kCones; ++i) {
    controller.ConeSp.push_back({"cone_" + std::to_string(i)});
    controller.UnicornConeSp.push_back({"unicorn_cone_" + std::to_string(i)});
  }
}

struct ThemeCase {
  stage_test::MaybeTheme theme;
  // The row that shows, its dressing, and where Next goes.
  const char* row;
  const char* dressing;
  const char* next_scene;
};
std::ostream& operator<<(std::ostream& out, const ThemeCase& c) {
  return out << stage_test::theme_name(c.theme);
}

class ConeChoice : public ::testing::TestWithParam<ThemeCase> {
 protected:
  ConeChoice() : bench_("2.ConeSelection", build_cone_scene) {}

  ConeSelection& controller() { return *bench_.rt().find_component<ConeSelection>(); }
  engine::Button& button(const std::string& row, int cone) {
    // For the plain row and cone 2 this gives "PlainCone/Panel1/PlainCone2". The path still
    // reaches a button once its row is hidden, which the end of the theme test relies on.
    const std::string path = row + "/Panel1/" + row + std::to_string(cone);
    return bench_.rt().active_scene()->find_path(path)->require<engine::Button>();
  }
  engine::ScrollView& panel_of(const std::string& row) {
    return bench_.rt().active_scene()->find_path(row + "/Panel1")->require<engine::ScrollView>();
  }

  stage_test::StageBench bench_;
};

TEST_P(ConeChoice, ShowsTheThemesConesHopsTheChosenOneUpAndLeavesTheThemesWay) {
  const ThemeCase& c = GetParam();
  const std::string row = c.row;
  // Every case also checks the row it should not see, so showing both at once fails.
  const std::string other_row = row == "PlainCone" ? "UnicornCone" : "PlainCone";
  stage_test::set_theme(c.theme);
  bench_.open();
  EXPECT_TRUE(bench_.object(c.dressing).active());
  EXPECT_TRUE(bench_.object(row).active());
  EXPECT_EQ(bench_.rt().find(other_row), nullptr);

  // The cones work while their panel glides; the one the scene left off stays off.
  bench_.run("wait 1.5\n");
  // Proves the glide is still under way; otherwise the click below would not show that the cones
  // work during it.
  EXPECT_GT(panel_of(row).horizontal_normalized_position(), 0.0f);
  ASSERT_TRUE(button(row, 2).click());
  EXPECT_EQ(GameManager::Instance().ConeVal, 2);
  EXPECT_EQ(bench_.rt().find(row), nullptr);
  // The same index picks from a different list in each theme, so cone 2 must be "cone_2" or
  // "unicorn_cone_2".
  const std::string look = row == "PlainCone" ? "cone_2" : "unicorn_cone_2";
  EXPECT_EQ(sprite_of(bench_.object("Cone")), look);

  // Zoomed in within a quarter second, the camera down by 1.5 s, the cone on the stand and
  // Next in by 1.25 s.
  bench_.run("wait 0.35\n");
  // Taken 0.35 s after the choice, once the zoom is over. The next wait makes it 1.6 s, after both
  // the hop and the camera's glide.
  EXPECT_NEAR(controller().Cam->zoom, 1.325f, 1e-4f);
  bench_.run("wait 1.25\n");
  EXPECT_NEAR(bench_.object("Cone").position().x, -0.12f, 1e-4f);
  EXPECT_NEAR(bench_.object("Cone").position().y, -0.48f, 1e-4f);
  EXPECT_NEAR(controller().Cam->object().position().y, -0.7f, 1e-4f);
  EXPECT_NEAR(bench_.object("Next").position().x, 1.88f, 1e-4f);
  // The glide ran on to its end and enabled nothing.
  EXPECT_EQ(panel_of(row).horizontal_normalized_position(), 0.0f);
  EXPECT_FALSE(button(row, 0).enabled());

  ASSERT_TRUE(bench_.rt().invoke(controller(), "Next", 0, "test"));
  bench_.h().step_frames(1);
  EXPECT_EQ(bench_.scene(), c.next_scene);
  // Only the unicorn way out goes through the loading screen and leaves 3 here; the direct ways
  // must leave the number at 0.
  EXPECT_EQ(game::LoadingScene::SceneNumber, c.theme == Theme::Unicorn ? 3 : 0);
  EXPECT_EQ(bench_.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ConeSelection, ConeChoice,
    ::testing::Values(ThemeCase{Theme::Plain, "PlainCone", "Dressing Plain", "3.ConeFill"},
                      ThemeCase{Theme::Scoop, "PlainCone", "Dressing Plain", "3.ConeFill"},
                      ThemeCase{Theme::Unicorn, "UnicornCone", "Dressing Unicorn", "LoadingScene"}),
    [](const auto& param_info) {
      return std::string(stage_test::theme_name(param_info.param.theme));
    });

// No theme is set in this test, and it expects the plain row to be the one in use.
TEST(ConeSelection, AConeWithoutALookIsLoggedAndThePanelStaysForAnotherTry) {
  stage_test::StageBench bench("2.ConeSelection", build_cone_scene);
  bench.open();
  auto& controller = *bench.rt().find_component<ConeSelection>();
  bench.h().expect_error("CoinSelection: index 4 is outside the array of 4 elements");
  EXPECT_FALSE(bench.rt().invoke(controller, "CoinSelection", kCones, "test"));
  EXPECT_EQ(bench.errors(), 1);
  // Choice, panel and cone sprite must all be untouched, so the index has to be checked before the
  // first change is made.
  EXPECT_EQ(GameManager::Instance().ConeVal, 0);
  EXPECT_TRUE(controller.Panl->active());
  EXPECT_EQ(sprite_of(bench.object("Cone")), "cone_scene");
  // Uses button 1 because the scene leaves button 0 disabled, and a click there would fail for a
  // reason unrelated to the error.
  ASSERT_TRUE(bench.object("PlainCone1").require<engine::Button>().click());
  EXPECT_EQ(GameManager::Instance().ConeVal, 1);
}

}  // namespace
