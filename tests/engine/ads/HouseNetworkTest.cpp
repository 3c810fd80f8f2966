/*
 * Drives the ad layer through a scripted game and checks what appears on screen and what the
 * callers are told. The fixture creates a scene, gives the shared AdMediation the game's lists,
 * initialises it and clears the trace. A test then asks for an advert, lets time pass, taps an
 * object or a pixel, and compares the canvas objects, the callbacks and the traced ad calls.
 * Full-screen adverts need a first tap in the game, so the tests that show one start with
 * play_a_little().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdScreen.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ads/AdsTestSupport.h"

using engine::ads::AdList;
using engine::ads::AdMediation;
using engine::ads::AdScreen;
using engine::ads::BannerPosition;
using engine::ads::BannerSize;
using engine::ads::ScriptedMode;
using Calls = std::vector<std::string>;

namespace {

// Seconds.
constexpr double kCloseDelay = static_cast<double>(AdScreen::kCloseButtonDelaySec);
constexpr double kVideoLength = static_cast<double>(AdScreen::kVideoLengthSec);

// The desktop: the game's lists served by the house adverts, consent given in an earlier run.
class HouseAdverts : public ::testing::Test {
 protected:
  // The events are cleared last, so that calls traced while the layer starts up don't show in a
  // test's ad_calls().
  HouseAdverts() : h(options()) {
    h.create_scene();
    ads_test::use_game_lists(ScriptedMode::House).initialize();
    h.clear_events();
  }

  static support::HarnessOptions options() {
    support::HarnessOptions o;
    o.prefs = {{"ads.consent", 1}};
    return o;
  }

  // The instance is shared by the whole process, which is why the constructor configures it again
  // for each test.
  AdMediation& ads() { return AdMediation::instance(); }
  bool on_screen(const char* name) { return h.runtime().find(name) != nullptr; }
  // A tap somewhere in the game, away from the layer's buttons.
  void play_a_little() { ASSERT_TRUE(h.run("tap 0,2").ok); }
  // Where an object of the layer's canvas is on screen, as a script target.
  std::string target(const char* name) {
    const auto rect = engine::UiRect::screen_rect_px_of(h.runtime().require(name));
    return "px:" + std::to_string(rect->centre().x) + "," + std::to_string(rect->centre().y);
  }

  // The interstitial callbacks write here through the captured fixture. Declared before the
  // harness, it is destroyed after it.
  Calls heard;
  support::Harness h;
};

}  // namespace

TEST_F(HouseAdverts, NoFullScreenAdvertIsAvailableBeforeThePlayerHasTouchedTheGame) {
  // Ten seconds without a tap show that waiting alone doesn't make an advert available.
  h.step_seconds(10);
  EXPECT_FALSE(ads().interstitial_available());
  EXPECT_FALSE(ads().rewarded_video_available());
  ads().show_interstitial([&](const std::string& who) { heard.push_back(who); });
  EXPECT_FALSE(on_screen("Ads Interstitial"));
  EXPECT_EQ(ads_test::ad_calls(h), (Calls{"interstitial.refused"}));

  play_a_little();
  EXPECT_TRUE(ads().interstitial_available());
  EXPECT_TRUE(ads().rewarded_video_available());
}

TEST_F(HouseAdverts, TheInterstitialsCloseButtonAppearsWithinFiveSecondsAndClosesIt) {
  play_a_little();
  ads().show_interstitial([&](const std::string& who) { heard.push_back(who); });
  ASSERT_TRUE(on_screen("Ads Interstitial"));
  // One advert at a time.
  EXPECT_FALSE(ads().interstitial_available());
  EXPECT_FALSE(ads().rewarded_video_available());

  // Before the button is there, a tap where it will be closes nothing.
  h.step_seconds(kCloseDelay - 0.5);
  // Half a second before the button is due. The tap goes to the countdown's centre, since the
  // button has no object to aim at yet.
  EXPECT_FALSE(on_screen("Ads Interstitial Close"));
  ASSERT_TRUE(h.run("tap " + target("Ads Interstitial Countdown")).ok);
  EXPECT_TRUE(on_screen("Ads Interstitial"));
  EXPECT_TRUE(heard.empty());

  // Together with the earlier step this makes 4.5 s, whatever the delay is, so the button has to
  // be there inside the five seconds.
  h.step_seconds(5.0 - kCloseDelay);
  ASSERT_TRUE(on_screen("Ads Interstitial Close"));
  ASSERT_TRUE(h.run("tap \"Ads Interstitial Close\"").ok);
  EXPECT_FALSE(on_screen("Ads Interstitial"));
  EXPECT_EQ(heard, (Calls{"Google"}));
  EXPECT_EQ(ads_test::ad_calls(h),
            (Calls{"interstitial.show Google", "interstitial.closed Google"}));
  EXPECT_TRUE(ads().interstitial_available());
}

TEST_F(HouseAdverts, TheRewardedVideoCountsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* what;
    double watch_sec;
    bool skip;
    bool completed;
    const char* call;
  };
  // The cases share one runtime, so each video has to be gone before the next can be shown.
  const Case cases[] = {
      {"skipped at once", 0.1, true, false, "rewarded.skipped Google"},
      {"skipped a moment before the end", kVideoLength - 0.2, true, false,
       "rewarded.skipped Google"},
      {"watched to the end", kVideoLength + 0.1, false, true, "rewarded.completed Google"},
  };
  play_a_little();
  for (const Case& c : cases) {
    h.clear_events();
    // A list instead of a flag, so that a callback that runs twice or not at all fails the
    // comparison.
    std::vector<bool> results;
    ads().show_rewarded_video([&](bool completed, const std::string& who) {
      results.push_back(completed);
      EXPECT_EQ(who, "Google");
    });
    ASSERT_TRUE(on_screen("Ads Video")) << c.what;
    h.step_seconds(c.watch_sec);
    // The case watched to the end taps nothing: the video has to close by itself 0.1 s after its
    // length has passed.
    if (c.skip) {
      ASSERT_TRUE(h.run("tap \"Ads Video Skip\"").ok) << c.what;
    }
    EXPECT_FALSE(on_screen("Ads Video")) << c.what;
    EXPECT_EQ(results, std::vector<bool>{c.completed}) << c.what;
    EXPECT_EQ(ads_test::ad_calls(h), (Calls{"rewarded.show Google", c.call})) << c.what;
  }
}

TEST_F(HouseAdverts, TheBannerStripSitsWhereItWasAskedForUntilItsNetworkHidesIt) {
  auto& banner = ads().network_at(AdList::Banner, 0);
  const float screen_height = h.runtime().screen_size_px().y;

  banner.show_banner(BannerPosition::Bottom, BannerSize::Smart);
  ASSERT_TRUE(on_screen("Ads Banner"));
  auto rect = engine::UiRect::screen_rect_px_of(h.runtime().require("Ads Banner"));
  // Screen y grows downwards, so the strip's lower edge is y plus height, and a strip at the top
  // has y 0.
  EXPECT_FLOAT_EQ(rect->y + rect->height, screen_height);

  // Shown again without a hide in between: the strip has to move to the new place.
  banner.show_banner(BannerPosition::Top, BannerSize::Smart);
  rect = engine::UiRect::screen_rect_px_of(h.runtime().require("Ads Banner"));
  EXPECT_FLOAT_EQ(rect->y, 0.0f);

  // Another network's hide leaves Google's banner alone; the layer's hides every banner.
  ads().network_at(AdList::Interstitial, 1).hide_banner();
  // The hide above went to the second interstitial network, Vendo, which had shown no banner.
  EXPECT_TRUE(on_screen("Ads Banner"));
  ads().hide_banner();
  EXPECT_FALSE(on_screen("Ads Banner"));
}
