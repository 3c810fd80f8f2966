// The banner keeps its own strip at the bottom of the screen: in every scene it can be up in, no
// button of the game lies under it or closer to it than a finger's width, so a child aiming at
// the game never taps the advert and an advert never hides a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/input/PressButton.h"
#include "engine/input/Targets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/ads/AdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// A finger's width, world units (about 7 mm on a phone).
constexpr float kFingerWorld = 0.45f;

struct StripCase {
  const char* scene;
  game::Theme theme;
};

std::ostream& operator<<(std::ostream& out, const StripCase& c) {
  return out << c.scene;
}

class TheBannerStripIn : public ::testing::TestWithParam<StripCase> {};

TEST_P(TheBannerStripIn, HasNoButtonUnderItOrAFingerFromIt) {
  GameRun game(e2e::card_closed_before());
  game.start();
  game.run("wait 0.5\n");
  game::GameManager::Instance().set_theme(GetParam().theme);
  game.rt().load_scene(GetParam().scene);
  game.run(std::string("until-scene ") + GetParam().scene + " 1\nwait 0.2\n");
  auto& screen = engine::ads::AdScreen::of(game.rt());
  screen.show_banner(engine::ads::BannerPosition::Bottom, "House");
  game.run("wait 0.1\n");
  const auto banner = engine::UiRect::screen_rect_px_of(game.object("Ads Banner"));
  ASSERT_TRUE(banner);
  const float finger_px = engine::world_to_screen_px(game.rt(), {0, 0, 0}).y -
                          engine::world_to_screen_px(game.rt(), {0, kFingerWorld, 0}).y;
  const float lowest_allowed_px = banner->y - finger_px;

  for (engine::Object* o : game.rt().all_objects()) {
    if (!o->active() || o->name().rfind("Ads ", 0) == 0) continue;
    float bottom_px = -1.0f;
    if (o->get<engine::PressButton>()) {
      if (const auto* box = o->get<engine::BoxCollider>()) {
        for (const engine::Vec2 corner : box->world_box().corners()) {
          bottom_px =
              std::max(bottom_px, engine::world_to_screen_px(game.rt(), {corner.x, corner.y, 0}).y);
        }
      }
    } else if (o->get<engine::Button>()) {
      if (const auto rect = engine::UiRect::screen_rect_px_of(*o)) {
        bottom_px = rect->y + rect->height;
      }
    }
    EXPECT_LE(bottom_px, lowest_allowed_px) << o->path();
  }
}

using game::Theme;

INSTANTIATE_TEST_SUITE_P(
    GameScenes, TheBannerStripIn,
    ::testing::Values(
        StripCase{"0.Main", Theme::Plain}, StripCase{"1.Selection", Theme::Plain},
        StripCase{"0.Mixing", Theme::Plain}, StripCase{"1.ColorMixing", Theme::Plain},
        StripCase{"1.HandleMachine", Theme::Plain}, StripCase{"2.ConeSelection", Theme::Plain},
        StripCase{"3.ConeFill", Theme::Plain}, StripCase{"0.ScopeFill", Theme::Scoop},
        StripCase{"1.ScopeFill", Theme::Scoop}, StripCase{"0.UnicornMix", Theme::Unicorn},
        StripCase{"1.UnicornColor", Theme::Unicorn}, StripCase{"2.UnicornMold", Theme::Unicorn},
        StripCase{"0.Mixing1", Theme::Mermaid}, StripCase{"1.ConeMaking", Theme::Mermaid},
        StripCase{"2.MermaidFill", Theme::Mermaid}),
    [](const auto& param_info) {
      std::string name = param_info.param.scene;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

}  // namespace
