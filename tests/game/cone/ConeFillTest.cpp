// The filled cone of the plain route, in a scene built here: dressed from the cone and colour the
// child chose, and left through the loading screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/cone/ConeFill.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using game::ConeFill;
using stage_test::add_sprite;
using stage_test::sprite_of;
using stage_test::Theme;

void build_fill_scene(engine::Scene& scene) {
  auto& controller = scene.create_object("Stage").add<ConeFill>();
  // Each sprite name carries its index, so a test can read from a sprite which entry was used:
  // cone 3 gives "cone_3" and "front_3", colour 1 gives "swirl_1" and "mixture_1".
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    controller.ConeSp.push_back({"cone_" + n});
    controller.ConeFrontSp.push_back({"front_" + n});
    controller.Ic2creamSp.push_back({"swirl_" + n});
    controller.Mixture.push_back({"mixture_" + n});
  }
  Object& cone = scene.create_object("Cone");
  // Every renderer starts as "scene", a name found in none of the lists, so a part the controller
  // fails to dress shows up at once.
  add_sprite(cone, "scene");
  add_sprite(scene.create_object("Front", &cone), "scene");
  add_sprite(scene.create_object("Ice Cream", &cone), "scene");
  Object& spare = scene.create_object("Cone1");
  add_sprite(spare, "scene");
  add_sprite(scene.create_object("Front", &spare), "scene");
  Object& top = scene.create_object("Top");
  add_sprite(top, "scene");
  Object& plain = scene.create_object("Dressing Plain");
  Object& unicorn = scene.create_object("Dressing Unicorn");
  unicorn.set_active(false);
  controller.Cone = &cone;
  controller.Cone1 = &spare;
  // The plain dressing fills three of the four slots, so hiding the slots that were not chosen
  // must not hide it when it is the chosen one too.
  controller.Unicorn = {&plain, &plain, &unicorn, &plain};
  controller.Top = &top;
}

struct FillCase {
  stage_test::MaybeTheme theme;
  const char* dressing;
};
std::ostream& operator<<(std::ostream& out, const FillCase& c) {
  return out << stage_test::theme_name(c.theme);
}

class FilledCone : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledCone, IsTheConeAndColourTheChildChoseAndGoesOnThroughTheLoadingScreen) {
  stage_test::StageBench bench("3.ConeFill", build_fill_scene);
  stage_test::set_theme(GetParam().theme);
  // Three different values, set before the scene opens and reads them. A mix-up shows in the
  // sprite: using the mould for the swirl would give "swirl_2".
  stage_test::set_choices(/*colour*/ 1, /*cone*/ 3, /*mould*/ 2);
  bench.open();

  const engine::Scene& scene = *bench.rt().active_scene();
  // Goes by path because both cones have a child named "Front", which a name alone could not tell
  // apart.
  const auto look = [&](const char* path) { return sprite_of(*scene.find_path(path)); };
  EXPECT_EQ(look("Cone"), "cone_3");
  EXPECT_EQ(look("Cone/Front"), "front_3");
  EXPECT_EQ(look("Cone/Ice Cream"), "swirl_1");
  EXPECT_EQ(look("Cone1"), "cone_3");
  EXPECT_EQ(look("Cone1/Front"), "front_3");
  EXPECT_EQ(look("Top"), "mixture_1");
  EXPECT_TRUE(bench.object(GetParam().dressing).active());
  // Checked in both directions: the plain dressing must be found in the plain case and must be
  // gone in the unicorn one.
  EXPECT_EQ(bench.rt().find("Dressing Plain") != nullptr,
            std::string(GetParam().dressing) == "Dressing Plain");

  ASSERT_TRUE(bench.rt().invoke(*bench.rt().find_component<ConeFill>(), "Next", 0, "test"));
  // The new scene is looked for only after a frame has run.
  bench.h().step_frames(1);
  EXPECT_EQ(game::LoadingScene::SceneNumber, 3);
  EXPECT_EQ(bench.scene(), "LoadingScene");
  EXPECT_EQ(bench.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(ConeFill, FilledCone,
                         ::testing::Values(FillCase{Theme::Plain, "Dressing Plain"},
                                           FillCase{Theme::Unicorn, "Dressing Unicorn"}),
                         [](const auto& param_info) {
                           return std::string(stage_test::theme_name(param_info.param.theme));
                         });

}  // namespace
