// The theme selection "1.Selection" and the loading screen it opens, as shipped: the panel's
// scroll-in, the four theme cards, the flags they set and the interstitial on the way through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// One frame at 60 frames a second, in seconds.
constexpr double kFrameSec = 1.0 / 60.0;

// The four theme flags, in theme-card order.
std::vector<bool> theme_flags() {
  // The flags sit in the GameManager singleton and not in a scene, so they can still be read once
  // the selection has given way to the loading screen.
  const game::GameManager& gm = game::GameManager::Instance();
  // The position in the list is the number in "Theme0" to "Theme3"; picking theme 2 must give
  // {false, false, true, false}.
  return {gm.NormalIcebool, gm.Scopebool, gm.Unicornbool, gm.mermaidbool};
}

// In screen pixels, as is the Viewport's rectangle, so the two can be compared directly.
float card_left_px(GameRun& game, int theme) {
  return game.object("Theme" + std::to_string(theme)).require<engine::UiRect>().screen_rect_px().x;
}

// `destination` is what LoadingScene::SceneNumber must hold after the pick. It does not identify a
// theme: 0 and 1 share destination 0 and "0.Mixing", and only their flags tell them apart.
struct ThemeCase {
  int theme;
  int destination;
  const char* first_scene;
};

// GoogleTest prints the parameter with this when a case fails; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ThemeCase& c) {
  return out << "theme " << c.theme;
}

class ThemeCards : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeCards, SetOneFlagAndReachTheFirstStageThroughTheLoadingScreenWithAnInterstitial) {
  const ThemeCase& c = GetParam();
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(c.theme);

  // Comparing the whole list, not just the picked entry, also catches a second flag left on.
  std::vector<bool> expected(4, false);
  expected[static_cast<std::size_t>(c.theme)] = true;
  EXPECT_EQ(theme_flags(), expected);
  EXPECT_EQ(game::LoadingScene::SceneNumber, c.destination);
  EXPECT_FALSE(game.music().is_playing()) << "paused while the advert may show";

  game.run(std::string("until-scene ") + c.first_scene + " 5\n");
  const double opened = game.loaded_at("LoadingScene");
  // Scenes change on frame boundaries, so one frame of slack is allowed: about 4.183 to 4.217 s
  // passes.
  EXPECT_NEAR(game.loaded_at(c.first_scene) - opened, 4.2, kFrameSec);
  EXPECT_TRUE(game.music().is_playing());

  // The mediation's interstitial, asked for once, 2 s in; the scripted advert closes at once.
  const auto interstitials = game.interstitial_calls();
  // An ASSERT, because the lines below index both entries. Exactly two means one show and its
  // close; a second request would lengthen the list.
  ASSERT_EQ(interstitials.size(), 2u);
  EXPECT_EQ(interstitials[0].call, "interstitial.show Google");
  EXPECT_NEAR(interstitials[0].t_sec - opened, 2.0, kFrameSec);
  EXPECT_EQ(interstitials[1].call, "interstitial.closed Google");
}

INSTANTIATE_TEST_SUITE_P(GameThemeSelection, ThemeCards,
                         ::testing::Values(ThemeCase{0, 0, "0.Mixing"}, ThemeCase{1, 0, "0.Mixing"},
                                           ThemeCase{2, 2, "0.UnicornMix"},
                                           ThemeCase{3, 1, "0.Mixing1"}),
                         [](const auto& param_info) {
                           // Test names must be unique and made of letters, digits or underscores,
                           // so the suffix comes from the theme number and not from the scene
                           // name, which has a dot and repeats.
                           return "Theme" + std::to_string(param_info.param.theme);
                         });

TEST(GameThemeSelection, TheCardsSlideInFromTheLeftAndDoNothingUntilTheyHaveArrived) {
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  const engine::PixelRect frame =
      game.object("Viewport").require<engine::UiRect>().screen_rect_px();
  // Read before any time is run, since the panel moves with the clock; the later positions are
  // measured against this one.
  const float start_left = card_left_px(game, 0);
  EXPECT_LT(start_left, frame.x) << "the first card waits outside the frame";

  // The first and the last card are tapped mid-glide. The 0.1 s afterwards gives a wrongly
  // accepted tap time to show in the scene or the flags.
  game.run("wait 1.4\ntap \"Theme0\"\ntap \"Theme3\"\nwait 0.1\n");
  EXPECT_EQ(game.scene(), "1.Selection");
  EXPECT_EQ(theme_flags(), std::vector<bool>(4, false));
  const float midway_left = card_left_px(game, 0);
  // Proves the panel was already moving, so the ignored taps did not simply meet a panel that
  // never started.
  EXPECT_GT(midway_left, start_left);

  game.run("wait 1.0\n");
  // All four edges are checked, so a card that is only partly inside the frame fails.
  for (int theme = 0; theme < 4; ++theme) {
    const engine::PixelRect card =
        game.object("Theme" + std::to_string(theme)).require<engine::UiRect>().screen_rect_px();
    EXPECT_GE(card.x, frame.x) << "theme " << theme;
    EXPECT_LE(card.x + card.width, frame.x + frame.width) << "theme " << theme;
    EXPECT_GE(card.y, frame.y) << "theme " << theme;
    EXPECT_LE(card.y + card.height, frame.y + frame.height) << "theme " << theme;
  }
  // The same card that ignored a tap above must now work, and the early tap on Theme0 must not
  // have been remembered: only the last flag is on.
  game.run("tap \"Theme3\"\nuntil-scene LoadingScene 1\n");
  EXPECT_EQ(theme_flags(), (std::vector<bool>{false, false, false, true}));
}

TEST(GameThemeSelection, ANewVisitClearsTheLastThemeSoOnlyTheNewOneIsSet) {
  GameRun game(e2e::returning_player());
  game.enter_theme_selection();
  game.pick_theme(2);
  game.run("until-scene 0.UnicornMix 5\nback 0\nuntil-scene 1.Selection 1\n");
  // Checked before a card is picked: the flags are already off when the selection is open again,
  // otherwise picking theme 1 would leave two set.
  EXPECT_EQ(theme_flags(), std::vector<bool>(4, false));

  game.pick_theme(1);
  EXPECT_EQ(theme_flags(), (std::vector<bool>{false, true, false, false}));
}

TEST(GameThemeSelection, WithoutConsentNoNetworkStartsAndNoAdvertIsAskedFor) {
  GameRun game;
  game.start();
  // Nobody gets past the consent popup by touch; the selection is opened on its own.
  ASSERT_TRUE(game.h().load("1.Selection"));
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\n");

  // Any number of refused banners passes, even none; a single "init Google" or "banner.show
  // Google" fails.
  for (const e2e::AdCall& c : game.ad_calls()) {
    EXPECT_EQ(c.call, "banner.refused Google") << "at " << c.t_sec << " s";
  }
  EXPECT_TRUE(game.interstitial_calls().empty());
}

TEST(GameThemeSelection, WithAdvertsRemovedTheBannerStaysButNoInterstitialIsAskedFor) {
  // Consent is still in these preferences, so the ad layer starts as usual and the added key alone
  // accounts for the absent interstitials.
  auto prefs = e2e::returning_player();
  prefs[std::string(engine::ads::kRemoveAdsKey)] = 1;
  GameRun game(prefs);
  game.enter_theme_selection();
  game.pick_theme(3);
  // The mermaid route passes both kinds of loading screen: to its batter and to the toppings.
  game.run("until-scene 0.Mixing1 5\n");
  game.play_mermaid_batter();
  game.bake_cone(0);
  game.run("until-scene 2.MermaidFill 1\n");
  game.fill_mermaid_cone(0);
  game.run("until-scene Topping 6\n");

  // The call list covers the whole run, so one check at the end answers for both loading screens.
  EXPECT_TRUE(game.interstitial_calls().empty());
  const auto calls = game.ad_calls();
  // At least one banner must have been shown; without this, an ad layer that never started would
  // pass the check above as well.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const e2e::AdCall& c) { return c.call == "banner.show Google"; }));
}

}  // namespace
