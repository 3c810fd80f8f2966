// The pictures that show the child's earlier choices: the re-skinned cone and the two masks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/SpriteMask.h"
#include "game/effects/ChangeSpriter.h"
#include "game/effects/SpriteChange.h"
#include "game/effects/SpriteChange1.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using stage_test::add_sprite;
using stage_test::sprite_of;
using stage_test::Theme;

// A sign showing the ice cream: its own sprite and children 0 to 3, all with scene looks
// "own", "c0" ... "c3"; and two masks.
void build_pictures(engine::Scene& scene) {
  Object& sign = scene.create_object("Sign");
  add_sprite(sign, "own");
  auto& picker = sign.add<game::ChangeSpriter>();
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    add_sprite(scene.create_object("c" + n, &sign), "c" + n);
    picker.ConeSps.push_back({"cone_" + n});
    picker.ConefrontSps.push_back({"front_" + n});
    picker.ConeUp.push_back({"up_" + n});
  }
  Object& swirl_shape = scene.create_object("Swirl Shape");
  swirl_shape.add<engine::SpriteMask>().sprite = {"scene"};
  Object& cone_shape = scene.create_object("Cone Shape");
  cone_shape.add<engine::SpriteMask>().sprite = {"scene"};
  auto& by_colour = swirl_shape.add<game::SpriteChange>();
  auto& by_cone = cone_shape.add<game::SpriteChange1>();
  for (int i = 0; i < 4; ++i) {
    by_colour.Sp.push_back({"swirl_" + std::to_string(i)});
    by_cone.Sp.push_back({"shape_" + std::to_string(i)});
  }
}

struct PickerCase {
  stage_test::MaybeTheme theme;
  // The sign's own sprite, then children 0 to 3.
  std::vector<std::string> sign;
  // The cone mask's shape.
  const char* cone_shape;
};
std::ostream& operator<<(std::ostream& out, const PickerCase& c) {
  return out << stage_test::theme_name(c.theme);
}

class SpritePickers : public ::testing::TestWithParam<PickerCase> {};

TEST_P(SpritePickers, ShowTheThemesConeAndTheChosenColour) {
  const PickerCase& c = GetParam();
  stage_test::StageBench bench("3.ConeFill", build_pictures);
  stage_test::set_theme(c.theme);
  stage_test::set_choices(/*colour*/ 1, /*cone*/ 2, /*mould*/ 3);
  bench.open();

  const Object& sign = bench.object("Sign");
  std::vector<std::string> shown{sprite_of(sign)};
  for (int i = 0; i < 4; ++i) shown.push_back(sprite_of(sign.child(i)));
  EXPECT_EQ(shown, c.sign);
  EXPECT_EQ(bench.object("Swirl Shape").require<engine::SpriteMask>().sprite.name, "swirl_1");
  EXPECT_EQ(bench.object("Cone Shape").require<engine::SpriteMask>().sprite.name, c.cone_shape);
  EXPECT_EQ(bench.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SpritePickers,
    ::testing::Values(
        // The mermaid's cone is its mould; the top is the colour.
        PickerCase{Theme::Mermaid, {"cone_3", "front_3", "up_1", "c2", "c3"}, "shape_3"},
        PickerCase{Theme::Plain, {"cone_2", "front_2", "up_1", "c2", "c3"}, "shape_2"},
        PickerCase{Theme::Unicorn, {"cone_2", "front_2", "up_1", "c2", "c3"}, "shape_2"},
        // The scoop theme keeps the cone and dresses three scoops alike.
        PickerCase{Theme::Scoop, {"own", "c0", "cone_1", "cone_1", "cone_1"}, "shape_2"},
        PickerCase{stage_test::kNoTheme, {"own", "c0", "c1", "c2", "c3"}, "shape_2"}),
    [](const auto& param_info) {
      return std::string(stage_test::theme_name(param_info.param.theme));
    });

TEST(Effects, AColourWithoutAShapeIsLoggedAndTheMaskKeepsItsSceneShape) {
  stage_test::StageBench bench("3.ConeFill", build_pictures);
  stage_test::set_theme(Theme::Plain);
  stage_test::set_choices(/*colour*/ 9, /*cone*/ 2, /*mould*/ 0);
  bench.h().expect_error("ChangeSpriter, create: index 9 is outside the array of 4 elements");
  bench.h().expect_error("SpriteChange, create: index 9 is outside the array of 4 elements");
  bench.open();
  EXPECT_EQ(bench.object("Swirl Shape").require<engine::SpriteMask>().sprite.name, "scene");
  EXPECT_EQ(bench.object("Cone Shape").require<engine::SpriteMask>().sprite.name, "shape_2");
  // The sign's cone and front are dressed before its top fails.
  EXPECT_EQ(sprite_of(bench.object("Sign")), "cone_2");
  EXPECT_EQ(bench.errors(), 2);
}

}  // namespace
