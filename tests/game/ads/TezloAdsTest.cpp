/*
 * Calls the game's static advert functions against scripted networks and compares the recorded
 * network calls and log lines with what is expected. The tests go through AdWrapper, which stores
 * preferences, creates a title scene, sets the advertiser lists, starts the layer and then clears
 * the events, so the record begins with the test's own calls. The advert layer is reached through
 * one shared instance, so the lists have to be set again for every wrapper. Where a test also
 * expects an advert's closing, it steps a frame first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdScreen.h"
#include "engine/ui/UiRect.h"
#include "game/ads/TezloAds.h"
#include "tests/engine/ads/AdsTestSupport.h"

using engine::ads::AdMediation;
using engine::ads::ScriptedMode;
using game::TezloAds;
using Calls = std::vector<std::string>;

namespace {

constexpr const char* kConsentKey = "ads.consent";
constexpr const char* kRemoveAdsKey = "ads.remove_ads";

struct AdSetup {
  ScriptedMode mode = ScriptedMode::Ready;
  // Passing .prefs replaces this whole map, so a test that sets another key must list the consent
  // key again or the layer will not start.
  engine::Preferences::Values prefs = {{kConsentKey, 1}};
  bool debug = false;
};

// The title scene's corner of the game: a runtime with the game's advertiser lists. With consent
// stored the layer is started, as TezloAds does when the title opens.
class AdWrapper {
 public:
  // The lists must be in place before XStart, which starts the networks they name if consent is
  // stored. Clearing the events comes last, so the start-up calls do not appear in calls().
  explicit AdWrapper(AdSetup setup = {}) : h(options(setup)) {
    h.create_scene("0.Main", 0);
    ads_test::use_game_lists(setup.mode, setup.debug);
    TezloAds::XStart();
    h.clear_events();
  }

  Calls calls() const { return ads_test::ad_calls(h); }
  int logged(const std::string& text) const { return ads_test::log_lines(h, text); }

  support::Harness h;

 private:
  static support::HarnessOptions options(const AdSetup& setup) {
    support::HarnessOptions o;
    o.prefs = setup.prefs;
    return o;
  }
};

}  // namespace

// The wrapper's own XStart also runs without consent, but its events are cleared, so the single
// request counted here comes from adding the component.
TEST(TezloAds, KeepsItsObjectAcrossLoadsAndWithoutConsentAsksForItAndStartsNothing) {
  AdWrapper title(AdSetup{.prefs = {}});
  engine::Object& object = title.h.runtime().active_scene()->create_object("TezloAds");
  object.add<TezloAds>();
  // The object was created in the active scene; adding the component is what moved it to the
  // persistent one.
  EXPECT_EQ(&object.scene(), &title.h.runtime().persistent_scene());
  EXPECT_EQ(title.logged("ADS: request user consent"), 1);
  EXPECT_FALSE(AdMediation::instance().initialized());
  EXPECT_TRUE(title.calls().empty());
}

TEST(TezloAds, WithConsentStoredItsCreationStartsTheLayer) {
  AdWrapper title(AdSetup{.prefs = {}});
  // Consent is stored only after the wrapper's XStart has run, so the three init calls can only
  // come from creating the component.
  title.h.prefs().set_int(kConsentKey, 1);
  title.h.runtime().active_scene()->create_object("TezloAds").add<TezloAds>();
  EXPECT_TRUE(AdMediation::instance().initialized());
  EXPECT_EQ(title.calls(), (Calls{"init Google", "init Vendo", "init Chartboost"}));
  EXPECT_EQ(title.logged("ADS: request user consent"), 0);
}

TEST(TezloAds, XStartRightAfterThePlayerAcceptsStartsTheLayerAtOnce) {
  AdWrapper title(AdSetup{.prefs = {}});
  AdMediation::instance().record_consent(true);
  TezloAds::XStart();
  // No frame is stepped: the consent call and the inits, in list order, are recorded before XStart
  // returns.
  EXPECT_EQ(title.calls(), (Calls{"consent", "init Google", "init Vendo", "init Chartboost"}));
  EXPECT_TRUE(AdMediation::instance().interstitial_available());
}

TEST(TezloAds, ShowBannerPutsASmartBannerWhereAskedAndAnyOtherValueOnlyLogs) {
  struct Case {
    int pos;
    bool shown;
    bool at_top;
  };
  // The values 2 and -1 stand for numbers that are neither of the two smart positions: no strip is
  // created, no network is called and one line is logged.
  for (const Case c :
       {Case{TezloAds::BottomSmart, true, false}, Case{TezloAds::TopSmart, true, true},
        Case{2, false, false}, Case{-1, false, false}}) {
    // The banner goes straight to the banner network: removing adverts does not stop it.
    AdWrapper game(
        AdSetup{.mode = ScriptedMode::House, .prefs = {{kConsentKey, 1}, {kRemoveAdsKey, 1}}});
    TezloAds::ShowBanner(static_cast<TezloAds::BannerPositionX>(c.pos));
    engine::Object* strip = game.h.runtime().find("Ads Banner");
    EXPECT_EQ(strip != nullptr, c.shown) << c.pos;
    EXPECT_EQ(game.calls(), c.shown ? Calls{"banner.show Google"} : Calls{}) << c.pos;
    EXPECT_EQ(game.logged("ADS: Default Banner"), c.shown ? 0 : 1) << c.pos;
    if (strip) {
      const auto rect = engine::UiRect::screen_rect_px_of(*strip);
      // A strip at the top starts at pixel row 0 exactly, while one at the bottom starts further
      // down, so this one comparison tells the two apart.
      EXPECT_EQ(rect->y == 0.0f, c.at_top) << c.pos;
    }
  }
}

TEST(TezloAds, HideBannerTakesTheBannerAway) {
  AdWrapper game(AdSetup{.mode = ScriptedMode::House});
  TezloAds::ShowBanner(TezloAds::BottomSmart);
  TezloAds::Hide_Banner();
  EXPECT_EQ(game.h.runtime().find("Ads Banner"), nullptr);
}

TEST(TezloAds, InterstitialsShowOnlyWhenOneIsReadyAndAdvertsAreAllowed) {
  struct Case {
    const char* what;
    ScriptedMode mode;
    int remove_ads;
    Calls show_interstatial;
    Calls show_vendo;
  };
  const Case cases[] = {
      {"ready",
       ScriptedMode::Ready,
       0,
       {"interstitial.show Google", "interstitial.closed Google"},
       {"interstitial.show Vendo", "interstitial.closed Vendo"}},
      {"adverts removed", ScriptedMode::Ready, 1, {}, {}},
      {"nothing ready", ScriptedMode::None, 0, {}, {}},
  };
  for (const Case& c : cases) {
    // The remove-adverts key is written in every case, so the first and last rows also show that a
    // stored 0 still allows adverts.
    AdWrapper game(
        AdSetup{.mode = c.mode, .prefs = {{kConsentKey, 1}, {kRemoveAdsKey, c.remove_ads}}});
    TezloAds::Show_Interstatial();
    // The show call is recorded at once but the closing only when a frame runs; without this step
    // the "closed" entry would be absent.
    game.h.step_frames(1);
    EXPECT_EQ(game.calls(), c.show_interstatial) << c.what;

    // Without clearing, the second list would still begin with the Google entries of the first
    // call.
    game.h.clear_events();
    TezloAds::Show_Vendo_video_Ad();
    game.h.step_frames(1);
    EXPECT_EQ(game.calls(), c.show_vendo) << c.what;
  }
}

TEST(TezloAds, TheDirectCallsReachTheNetworkAtTheirFixedPosition) {
  struct Case {
    void (*call)();
    const char* shown;
  };
  const Case cases[] = {
      {TezloAds::AdmobInterstertial, "interstitial.show Google"},
      {TezloAds::VendoInterstertial, "interstitial.show Vendo"},
      {TezloAds::Charboastintes, "interstitial.show Chartboost"},
      {TezloAds::AdmobRewarded, "rewarded.show Google"},
      {TezloAds::VendoRewarded, "rewarded.show Vendo"},
  };
  for (const Case& c : cases) {
    AdWrapper game;
    c.call();
    // An assertion rather than an expectation, because front() on an empty list is undefined
    // behaviour.
    ASSERT_FALSE(game.calls().empty());
    // Only the first entry matters: it names the network that was reached, whatever is recorded
    // after it.
    EXPECT_EQ(game.calls().front(), c.shown);
  }
}

TEST(TezloAds, TheClosingMessagesAreWrittenOnlyWhileTheDebugFlagIsSet) {
  // The trailing space is part of the message; the comparison with the screen's lines is exact and
  // would fail without it.
  const std::string interstitial = "Interstitial closed from: Google -> Resume Game ";
  const std::string watched = "Closed rewarded from: Vendo -> Completed True";
  for (const bool debug : {true, false}) {
    AdWrapper game(AdSetup{.debug = debug});
    TezloAds::Show_Interstatial();
    TezloAds::VendoRewarded();
    game.h.step_frames(1);
    // The log's lines carry the tag; the screen shows the words alone.
    EXPECT_EQ(game.logged("ADS: " + interstitial), debug ? 1 : 0) << debug;
    EXPECT_EQ(game.logged("ADS: " + watched), debug ? 1 : 0) << debug;
    const auto& screen = AdMediation::instance().screen().debug_lines();
    // With the flag set, the screen holds both messages in the order the adverts were shown;
    // otherwise it holds none.
    const std::vector<std::string> expected =
        debug ? std::vector<std::string>{interstitial, watched} : std::vector<std::string>{};
    EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.end()), expected) << debug;
  }
}

TEST(TezloAds, ASkippedHouseVideoSaysItWasNotCompleted) {
  AdWrapper game(AdSetup{.mode = ScriptedMode::House, .debug = true});
  // House adverts wait for the player's first touch, so this tap has to come before the video is
  // asked for.
  ASSERT_TRUE(game.h.run("tap 0,0").ok);
  TezloAds::AdmobRewarded();
  ASSERT_TRUE(game.h.run("tap \"Ads Video Skip\"").ok);
  EXPECT_EQ(game.logged("ADS: Closed rewarded from: Google -> Completed False"), 1);
}

// The full lists are replaced after the layer has started. The banner list is now empty, so
// position 0 fails, and the interstitial list keeps Google alone, so position 0 works and position
// 1 fails.
TEST(TezloAds, AListWithoutTheEntryACallNeedsIsOneLoggedErrorNotACrash) {
  AdWrapper game;
  engine::ads::AdsConfig config = ads_test::game_lists();
  config.banner.clear();
  config.interstitial.resize(1);
  AdMediation::instance().configure(config, ScriptedMode::Ready);
  AdMediation::instance().initialize();
  engine::Runtime& rt = game.h.runtime();
  // Both errors are announced before the calls that raise them.
  game.h.expect_error("the banner advertiser list has no entry at position 0 (it has 0)");
  game.h.expect_error("the interstitial advertiser list has no entry at position 1 (it has 1)");
  // The guard returns false when the call inside it fails, and the test carries on.
  EXPECT_FALSE(rt.guard({}, [] { TezloAds::ShowBanner(TezloAds::BottomSmart); }));
  EXPECT_FALSE(rt.guard({}, [] { TezloAds::Show_Vendo_video_Ad(); }));
  EXPECT_EQ(game.h.count("error"), 2);
  // Everything else goes on.
  TezloAds::Show_Interstatial();
  // Chartboost is gone with the shortened interstitial list, while Vendo still starts because the
  // rewarded list names it. The two failed calls leave no entry, and no frame is stepped, so no
  // closing follows.
  EXPECT_EQ(game.calls(), (Calls{"init Google", "init Vendo", "interstitial.show Google"}));
}
