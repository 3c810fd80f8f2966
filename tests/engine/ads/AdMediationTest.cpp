/*
 * Drives the advert layer inside a test runtime whose adverts come from a scripted network, and
 * checks what is started, shown, refused and reported back. Tests compare two records: the calls
 * logged by the harness, and `heard`, which the callbacks fill. The layer is reached through one
 * shared instance, so the harness comes first, then the scene, the advertiser lists and
 * initialize(). The fixtures that start the layer also clear the events, so their call lists hold
 * nothing from the start-up. Finished adverts report in a later frame, so a test steps frames
 * before it reads `heard`.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/ScriptedNetwork.h"
#include "engine/ui/Text.h"
#include "tests/engine/ads/AdsTestSupport.h"

using engine::ads::AdList;
using engine::ads::AdMediation;
using engine::ads::BannerPosition;
using engine::ads::BannerSize;
using engine::ads::ScriptedMode;
using Calls = std::vector<std::string>;

namespace {

// The stored values go in through the options because the harness takes them when it is
// constructed; a test that needs consent on record at the start cannot add it afterwards.
support::HarnessOptions with_prefs(engine::Preferences::Values prefs) {
  support::HarnessOptions options;
  options.prefs = std::move(prefs);
  return options;
}

// A runtime with an empty scene and the game's advertiser lists served by the scripted network.
class AdLayer : public ::testing::Test {
 protected:
  // With the defaults nothing is stored, so consent counts as unanswered. The layer is left
  // uninitialized here, so that each test or derived fixture decides when it starts.
  explicit AdLayer(engine::Preferences::Values prefs = {}, ScriptedMode mode = ScriptedMode::Ready)
      : h(with_prefs(std::move(prefs))) {
    h.create_scene();
    ads_test::use_game_lists(mode);
  }

  AdMediation& ads() { return AdMediation::instance(); }
  Calls calls() const { return ads_test::ad_calls(h); }

  // What the callbacks heard, in order.
  Calls heard;
  // The callback captures the fixture and writes to its list, so it must not run after the fixture
  // is gone.
  engine::ads::InterstitialClosed on_closed() {
    return [this](const std::string& advertiser) { heard.push_back("closed " + advertiser); };
  }
  // The flag picks the word: a video seen to its end from Google is heard as "watched Google", one
  // broken off as "skipped Google".
  engine::ads::RewardedDone on_done() {
    return [this](bool completed, const std::string& advertiser) {
      heard.push_back((completed ? "watched " : "skipped ") + advertiser);
    };
  }

  // Declared after `heard` and therefore destroyed before it, so a callback still held when the
  // runtime shuts down refers to a list that exists.
  support::Harness h;
};

class AdLayerWithConsent : public AdLayer {
 protected:
  AdLayerWithConsent() : AdLayer({{"ads.consent", 1}}) {
    ads().initialize();
    // Drops the start-up entries such as "init Google", so calls() begins empty in the test body.
    h.clear_events();
  }
};

class AdLayerWithNothingReady : public AdLayer {
 protected:
  // Consent is stored here too, so the networks do start and an advert can be missing only because
  // none is ready.
  AdLayerWithNothingReady() : AdLayer({{"ads.consent", 1}}, ScriptedMode::None) {
    ads().initialize();
    h.clear_events();
  }
};

}  // namespace

TEST_F(AdLayer, NothingIsStartedOrShownBeforeConsentIsRecorded) {
  ads().initialize();
  EXPECT_FALSE(ads().consent_recorded());
  EXPECT_FALSE(ads().initialized());
  EXPECT_FALSE(ads().interstitial_available());
  EXPECT_FALSE(ads().rewarded_video_available());

  // Refusals are logged in two forms: asked through the layer, no advertiser has been chosen and
  // the entry is bare; asked on a network directly, the entry ends with its name.
  ads().show_interstitial(on_closed());
  ads().show_rewarded_video(on_done());
  ads().network_at(AdList::Banner, 0).show_banner(BannerPosition::Bottom, BannerSize::Smart);
  ads().network_at(AdList::Interstitial, 1).show_interstitial(on_closed());
  // Gives a callback queued by mistake the frames it would need to arrive before `heard` is
  // checked.
  h.step_frames(3);

  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(calls(), (Calls{"interstitial.refused", "rewarded.refused", "banner.refused Google",
                            "interstitial.refused Vendo"}));
  for (const auto& network : ads().all_networks()) EXPECT_FALSE(network->started());
}

TEST_F(AdLayer, RecordingConsentStoresItInTheLayersOwnKeyAndThenEveryNetworkStartsOnce) {
  ads().record_consent(true);
  EXPECT_TRUE(ads().consent_recorded());
  EXPECT_EQ(h.prefs().get_int("ads.consent"), 1);
  // One value in total shows that recording the answer wrote no other key.
  EXPECT_EQ(h.prefs().values().size(), 1u);

  // The second call must add nothing: the list below holds one init entry for each network.
  ads().initialize();
  ads().initialize();
  EXPECT_TRUE(ads().initialized());
  // Google serves all three lists but is one network, started once.
  EXPECT_EQ(calls(), (Calls{"consent", "init Google", "init Vendo", "init Chartboost"}));
  EXPECT_TRUE(ads().interstitial_available());
  EXPECT_TRUE(ads().rewarded_video_available());
}

TEST(AdLayerStart, EveryNetworkIsStartedChildDirectedWhateverTheConsentAnswer) {
  struct Case {
    bool accepted;
    const char* log;
  };
  for (const Case c : {Case{true,
                            "ADS: Google started (scripted network): child-directed yes, "
                            "personalised adverts no, consent yes"},
                       Case{false,
                            "ADS: Google started (scripted network): child-directed yes, "
                            "personalised adverts no, consent no"}}) {
    // Both answers are stored values, 1 or 0; what counts as recorded is that the key exists, not
    // that it is 1.
    support::Harness fresh(with_prefs({{"ads.consent", c.accepted ? 1 : 0}}));
    fresh.create_scene();
    ads_test::use_game_lists(ScriptedMode::Ready);
    // A stored "no" is an answer too: the networks start, with no personalised adverts.
    auto& ads = AdMediation::instance();
    EXPECT_TRUE(ads.consent_recorded());
    ads.initialize();
    for (const auto& network : ads.all_networks()) {
      EXPECT_TRUE(network->started()) << network->name();
      EXPECT_TRUE(network->options().child_directed) << network->name();
      EXPECT_EQ(network->options().consent, c.accepted) << network->name();
    }
    // The two expected lines differ only in their last word, so this also shows that the answer
    // changes neither the child-directed flag nor the personalised one.
    EXPECT_EQ(ads_test::log_lines(fresh, c.log), 1) << c.log;
  }
}

// The answer is changed after initialize(), so it has to be passed on to running networks and not
// just read when they start.
TEST_F(AdLayerWithConsent, ANewConsentAnswerReachesTheNetworksAlreadyStarted) {
  ads().record_consent(false);
  for (const auto& network : ads().all_networks()) EXPECT_FALSE(network->options().consent);
  EXPECT_EQ(h.prefs().get_int("ads.consent"), 0);
}

TEST(AdLayerRuntimes, ANewRuntimeStartsTheNetworksAfreshWithTheSameConfiguration) {
  {
    // The inner scope ends the first runtime before the second is built.
    support::Harness first(with_prefs({{"ads.consent", 1}}));
    first.create_scene();
    ads_test::use_game_lists(ScriptedMode::Ready);
    AdMediation::instance().initialize();
    ASSERT_TRUE(AdMediation::instance().initialized());
  }
  support::Harness second(with_prefs({{"ads.consent", 1}}));
  second.create_scene();
  // The lists are not installed again for the second runtime: they outlive the first one, while
  // the started state does not.
  EXPECT_FALSE(AdMediation::instance().initialized());
  AdMediation::instance().initialize();
  EXPECT_EQ(ads_test::ad_calls(second), (Calls{"init Google", "init Vendo", "init Chartboost"}));
}

TEST_F(AdLayerWithConsent, AReadyInterstitialIsRecordedAndClosesInTheNextFrame) {
  ASSERT_TRUE(ads().interstitial_available());
  ads().show_interstitial(on_closed());
  // Still empty straight after the call: the callback does not run inside show_interstitial(), so
  // the caller can finish its own work first.
  EXPECT_TRUE(heard.empty());
  h.step_frames(1);
  EXPECT_EQ(heard, (Calls{"closed Google"}));
  EXPECT_EQ(calls(), (Calls{"interstitial.show Google", "interstitial.closed Google"}));
  // Nothing covers the game.
  EXPECT_EQ(h.runtime().find("Ads Interstitial"), nullptr);
}

TEST_F(AdLayerWithConsent, AReadyRewardedVideoReportsWatchedToTheEndInTheNextFrame) {
  ads().show_rewarded_video(on_done());
  EXPECT_TRUE(heard.empty());
  h.step_frames(1);
  EXPECT_EQ(heard, (Calls{"watched Google"}));
  EXPECT_EQ(calls(), (Calls{"rewarded.show Google", "rewarded.completed Google"}));
  EXPECT_EQ(h.runtime().find("Ads Video"), nullptr);
}

TEST_F(AdLayerWithConsent, TheGameReachesEachAdvertiserByItsPositionAndName) {
  struct Case {
    AdList list;
    int position;
    const char* name;
  };
  const Case cases[] = {{AdList::Banner, 0, "Google"},      {AdList::Interstitial, 0, "Google"},
                        {AdList::Interstitial, 1, "Vendo"}, {AdList::Interstitial, 2, "Chartboost"},
                        {AdList::Rewarded, 0, "Google"},    {AdList::Rewarded, 1, "Vendo"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ads().network_at(c.list, c.position).name(), c.name);
  }
  // Two adverts from different lists are asked for in the same frame; both report in the next one,
  // in the order they were asked.
  ads().network_at(AdList::Interstitial, 2).show_interstitial(on_closed());
  ads().network_at(AdList::Rewarded, 1).show_rewarded_video(on_done());
  h.step_frames(1);
  EXPECT_EQ(heard, (Calls{"closed Chartboost", "watched Vendo"}));
}

TEST_F(AdLayerWithConsent, APositionPastTheEndOfAListIsAnEngineErrorNamingTheList) {
  // Caught by hand because the wording matters, not just the type. The rewarded list has positions
  // 0 and 1, so 2 is the first one past its end.
  try {
    (void)ads().network_at(AdList::Rewarded, 2);
    FAIL() << "no error";
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("the rewarded advertiser list has no entry at position 2"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(AdLayerWithConsent, BannersAreRecordedAndEveryNetworkHidesItsBanner) {
  auto& banner = dynamic_cast<engine::ads::ScriptedNetwork&>(ads().network_at(AdList::Banner, 0));
  // Starts empty, so a callback that never ran can be told from one that reported false.
  std::optional<bool> shown;
  banner.show_banner(BannerPosition::Bottom, BannerSize::Smart, [&](bool s) { shown = s; });
  // No frame is stepped before this check: unlike a closed interstitial, the banner's answer
  // arrives during the call.
  EXPECT_EQ(shown, true);
  EXPECT_TRUE(banner.banner_showing());

  // Hiding goes to all the networks, including those that showed no banner, and reaches Google
  // once although it stands in three lists.
  ads().hide_banner();
  EXPECT_FALSE(banner.banner_showing());
  EXPECT_EQ(calls(), (Calls{"banner.show Google", "banner.hide Google", "banner.hide Vendo",
                            "banner.hide Chartboost"}));
}

TEST_F(AdLayerWithNothingReady, WithNothingReadyNoAdvertIsAvailableOrShown) {
  EXPECT_TRUE(ads().initialized());
  EXPECT_FALSE(ads().interstitial_available());
  EXPECT_FALSE(ads().rewarded_video_available());
  ads().show_interstitial(on_closed());
  ads().show_rewarded_video(on_done());
  std::optional<bool> shown;
  ads()
      .network_at(AdList::Banner, 0)
      .show_banner(BannerPosition::Top, BannerSize::Smart, [&](bool s) { shown = s; });
  h.step_frames(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(shown, false);
  // The banner entry records the request, not the outcome: it is logged as a show even though the
  // callback was told false.
  EXPECT_EQ(calls(), (Calls{"interstitial.refused", "rewarded.refused", "banner.show Google"}));
}

TEST(AdLayerRemoveAdverts, OnlyAStoredNonZeroSettingRemovesInterstitials) {
  struct Case {
    std::optional<int> stored;
    bool allowed;
  };
  // A missing key and a stored 0 both leave adverts on; 7 shows that the test is for non-zero, not
  // for exactly 1.
  for (const Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{7, false}}) {
    engine::Preferences::Values prefs{{"ads.consent", 1}};
    if (c.stored) prefs["ads.remove_ads"] = *c.stored;
    support::Harness h(with_prefs(prefs));
    h.create_scene();
    auto& ads = ads_test::use_game_lists(ScriptedMode::Ready);
    ads.initialize();
    EXPECT_EQ(ads.adverts_allowed(), c.allowed);
    EXPECT_EQ(ads.interstitial_available(), c.allowed);
  }
}

class AdLayerWithAdvertsRemoved : public AdLayer {
 protected:
  // Consent is stored as well, so a refusal in these tests can come only from the remove-adverts
  // setting.
  AdLayerWithAdvertsRemoved() : AdLayer({{"ads.consent", 1}, {"ads.remove_ads", 1}}) {
    ads().initialize();
    h.clear_events();
  }
};

TEST_F(AdLayerWithAdvertsRemoved, NoInterstitialShowsEvenFromANetworkAskedDirectly) {
  // The network still reports an interstitial ready; the setting is applied when one is asked to
  // show, which is why the direct request below is refused too.
  EXPECT_TRUE(ads().network_at(AdList::Interstitial, 1).interstitial_available());
  ads().show_interstitial(on_closed());
  ads().network_at(AdList::Interstitial, 1).show_interstitial(on_closed());
  h.step_frames(2);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(calls(), (Calls{"interstitial.refused", "interstitial.refused Vendo"}));
}

TEST_F(AdLayerWithAdvertsRemoved, BannersAndRewardedVideosAreNotAffected) {
  ads().network_at(AdList::Banner, 0).show_banner(BannerPosition::Bottom, BannerSize::Smart);
  ASSERT_TRUE(ads().rewarded_video_available());
  ads().show_rewarded_video(on_done());
  h.step_frames(1);
  EXPECT_EQ(heard, (Calls{"watched Google"}));
  EXPECT_EQ(calls(),
            (Calls{"banner.show Google", "rewarded.show Google", "rewarded.completed Google"}));
}

TEST_F(AdLayerWithConsent, ACallbackThatFailsIsOneLoggedErrorAndTheNextAdvertStillShows) {
  // Announced before the failure happens. The expected text names the kind of advert, the
  // advertiser and the callback's own message.
  h.expect_error("interstitial closed from Google: the pause menu is gone");
  ads().show_interstitial([](const std::string&) { engine::fail("the pause menu is gone"); });
  h.step_frames(1);
  EXPECT_EQ(h.count("error"), 1);
  // A second advert after the failure shows that the thrown error did not leave the layer stuck on
  // the first.
  ads().show_interstitial(on_closed());
  h.step_frames(1);
  EXPECT_EQ(heard, (Calls{"closed Google"}));
}

TEST_F(AdLayer, TheDebugLogShowsLinesOnlyWhileTheDebugFlagIsSet) {
  ads().set_debug(false);
  ads().debug_log("hidden");
  EXPECT_EQ(h.runtime().find("Ads Debug Log"), nullptr);

  ads().set_debug(true);
  for (int i = 1; i <= 10; ++i) ads().debug_log("line " + std::to_string(i));
  ASSERT_NE(h.runtime().find("Ads Debug Log"), nullptr);
  const auto& text = h.runtime().require("Ads Debug Text").require<engine::Text>().text;
  // The newest lines stay; "hidden" was never written.
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_EQ(text.find("line 2\n"), std::string::npos);
  EXPECT_EQ(text.substr(0, 7), "line 3\n");
  // The last line has no newline after it, so the text ends in exactly these seven characters.
  EXPECT_EQ(text.substr(text.size() - 7), "line 10");

  // Clearing the flag removes the log object at once, with no frame stepped.
  ads().set_debug(false);
  EXPECT_EQ(h.runtime().find("Ads Debug Log"), nullptr);
}
