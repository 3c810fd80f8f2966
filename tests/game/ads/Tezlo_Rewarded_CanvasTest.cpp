/*
 * Loads small shop scenes from the test content and follows the lock on their buttons: locked
 * while no video is ready, pressable with a video icon once one is, and free of the lock after a
 * video is watched to the end. The Shop fixture registers the components, configures the adverts
 * from the content folder and starts the layer; a test then opens the scene and steps frames so
 * that the locks can react. Unlocks are kept in the preferences under the button's object name,
 * which is how they outlast a scene load. ShopTill counts sales, so a test can tell a button's own
 * action from the request for a video.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/Tezlo_Rewarded_Canvas.h"
#include "game/register_components.h"
#include "tests/engine/ads/AdsTestSupport.h"

using engine::ads::AdMediation;
using engine::ads::ScriptedMode;
using game::Tezlo_Rewarded_Canvas;
using Calls = std::vector<std::string>;

namespace {

// The shop's own click actions: what the buttons do for the player besides asking for a video.
struct ShopTill : engine::Component {
  ENGINE_COMPONENT(ShopTill)
  int sales = 0;
  void Buy() { ++sales; }
  void Leave() { runtime().load_scene("Elsewhere"); }
  // The scene's buttons refer to these operations by name, so renaming one here breaks the
  // bindings in the test content.
  static void describe(engine::TypeBuilder<ShopTill>& t) {
    t.op("Buy", &ShopTill::Buy);
    t.op("Leave", &ShopTill::Leave);
  }
};

std::filesystem::path shop_content() {
  return std::filesystem::path(ICECREAM_TEST_DATA) / "game" / "ads";
}

struct ShopSetup {
  ScriptedMode mode = ScriptedMode::Ready;
  // Consent was given in an earlier run, so the layer is started when the shop opens.
  engine::Preferences::Values prefs = {{"ads.consent", 1}};
};

class Shop {
 public:
  // The harness is built first, through options(), so the component types are registered before
  // any scene is loaded. The scene itself is not opened here, which lets a test change the
  // advertiser lists beforehand.
  explicit Shop(ShopSetup setup = {}) : h(options(setup)) {
    EXPECT_TRUE(engine::ads::configure_from_content(shop_content(), setup.mode));
    AdMediation::instance().initialize();
    h.clear_events();
  }

  // Can be called again on the same Shop: the scene is loaded afresh while the preferences are
  // kept, as on a second visit.
  bool open() { return h.load("Shop"); }
  engine::Object& object(const char* path) {
    engine::Object* o = h.runtime().active_scene()->find_path(path);
    // A wrong path ends the test with the path in the message instead of dereferencing null.
    if (!o) throw std::runtime_error(std::string("no object at ") + path);
    return *o;
  }
  engine::Button& button(const char* path) { return object(path).require<engine::Button>(); }
  // The lock component is removed from its button on unlocking, so its absence is the sign that
  // the button is open for good.
  bool has_lock(const char* path) { return object(path).get<Tezlo_Rewarded_Canvas>() != nullptr; }
  // The icon's sprite, or "" when the icon is gone.
  std::string icon(const char* path) {
    engine::Object* icon = object(path).find_child("Icon");
    return icon ? icon->require<engine::Image>().sprite.name : "";
  }
  int sales() { return h.runtime().require("Till").require<ShopTill>().sales; }
  Calls calls() const { return ads_test::ad_calls(h); }
  // Taps by object name, not by path. Two objects are called Sprinkles, and the tap reaches the
  // one directly under the canvas.
  bool tap(const std::string& name) { return h.run("tap \"" + name + "\"").ok; }

  support::Harness h;

 private:
  // The preferences go into the harness options so that a stored unlock is already there when the
  // locks are created.
  static support::HarnessOptions options(const ShopSetup& setup) {
    game::register_components();
    engine::ComponentRegistry::global().add<ShopTill>();
    support::HarnessOptions o;
    o.content_dir = shop_content();
    o.prefs = setup.prefs;
    return o;
  }
};

}  // namespace

TEST(Tezlo_Rewarded_Canvas, StaysLockedWithTheLockIconWhileNoVideoIsReady) {
  Shop shop(ShopSetup{.mode = ScriptedMode::None});
  ASSERT_TRUE(shop.open());
  // Locked from its creation on, although the scene made the button interactable.
  EXPECT_FALSE(shop.button("Canvas/Sprinkles").interactable);
  // A full second of frames shows that the lock does not open by itself later on.
  shop.h.step_seconds(1);
  for (const char* path : {"Canvas/Sprinkles", "Canvas/Shelf/Sprinkles", "Canvas/Sundae"}) {
    EXPECT_FALSE(shop.button(path).interactable) << path;
    EXPECT_EQ(shop.icon(path), "lock_icon") << path;
  }
  // The tap itself succeeds because the button is there to be hit; being locked, it runs neither
  // its own action nor a video.
  ASSERT_TRUE(shop.tap("Sprinkles"));
  EXPECT_EQ(shop.sales(), 0);
  EXPECT_TRUE(shop.calls().empty());
}

TEST(Tezlo_Rewarded_Canvas, WithNoRewardedNetworkConfiguredEveryButtonStaysLocked) {
  Shop shop;
  engine::ads::AdsConfig config = ads_test::game_lists();
  config.rewarded.clear();
  // Replaces the lists the fixture took from the content, before the scene opens. The mode is
  // Ready, so it is the empty rewarded list alone that keeps the buttons locked.
  AdMediation::instance().configure(config, ScriptedMode::Ready);
  AdMediation::instance().initialize();
  ASSERT_TRUE(shop.open());
  shop.h.step_seconds(1);
  for (const char* path : {"Canvas/Sprinkles", "Canvas/Shelf/Sprinkles", "Canvas/Sundae"}) {
    EXPECT_FALSE(shop.button(path).interactable) << path;
    EXPECT_EQ(shop.icon(path), "lock_icon") << path;
  }
}

TEST(Tezlo_Rewarded_Canvas, AVideoWatchedToTheEndUnlocksTheButtonForGood) {
  Shop shop;
  ASSERT_TRUE(shop.open());
  // The lock starts closed and needs a frame to notice that a video is ready.
  shop.h.step_frames(1);
  EXPECT_TRUE(shop.button("Canvas/Sprinkles").interactable);
  EXPECT_EQ(shop.icon("Canvas/Sprinkles"), "video_icon");

  // The press runs the button's own action and asks for the video; it is watched to the end.
  ASSERT_TRUE(shop.tap("Sprinkles"));
  // These frames let the video finish and the lock and its icon go before the checks below.
  shop.h.step_frames(2);
  EXPECT_EQ(shop.sales(), 1);
  EXPECT_EQ(shop.calls(), (Calls{"rewarded.show Google", "rewarded.completed Google"}));
  EXPECT_EQ(ads_test::log_lines(shop.h, "ADS: Closed rewarded from: Google -> Completed True"), 1);
  EXPECT_EQ(shop.h.prefs().get_int("Sprinkles"), 1);
  EXPECT_FALSE(shop.has_lock("Canvas/Sprinkles"));
  EXPECT_EQ(shop.icon("Canvas/Sprinkles"), "");
  engine::Button& sprinkles = shop.button("Canvas/Sprinkles");
  EXPECT_TRUE(sprinkles.interactable);
  // Only the shop's own action is left among the bindings, so a later press cannot ask for a
  // video.
  EXPECT_EQ(sprinkles.on_click_ops.items(), std::vector<std::string>{"Buy"});

  // From now on it is an ordinary button.
  shop.h.clear_events();
  ASSERT_TRUE(shop.tap("Sprinkles"));
  shop.h.step_frames(2);
  EXPECT_EQ(shop.sales(), 2);
  EXPECT_TRUE(shop.calls().empty());
}

TEST(Tezlo_Rewarded_Canvas, TheUnlockIsStoredUnderTheObjectsNameAndSharedByEveryButtonOfThatName) {
  struct Case {
    int stored;
    bool unlocked;
  };
  // Only a stored 1 counts as unlocked. With 2 stored, for example, the lock and its icon stay and
  // the tap sells nothing, just as with 0.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
    // A restart with no video to be had: only the stored unlock can open the buttons.
    Shop shop(ShopSetup{.mode = ScriptedMode::None,
                        .prefs = {{"ads.consent", 1}, {"Sprinkles", c.stored}}});
    ASSERT_TRUE(shop.open());
    shop.h.step_frames(2);
    for (const char* path : {"Canvas/Sprinkles", "Canvas/Shelf/Sprinkles"}) {
      EXPECT_EQ(shop.button(path).interactable, c.unlocked) << path << " " << c.stored;
      EXPECT_EQ(shop.has_lock(path), !c.unlocked) << path << " " << c.stored;
      EXPECT_EQ(shop.icon(path), c.unlocked ? "" : "lock_icon") << path << " " << c.stored;
    }
    // Sundae has a name of its own and nothing stored under it, so it stays locked in all three
    // cases.
    EXPECT_TRUE(shop.has_lock("Canvas/Sundae"));
    ASSERT_TRUE(shop.tap("Sprinkles"));
    EXPECT_EQ(shop.sales(), c.unlocked ? 1 : 0) << c.stored;
    EXPECT_TRUE(shop.calls().empty());
  }
}

TEST(Tezlo_Rewarded_Canvas, WatchingOnOneButtonUnlocksItsNamesakeAtTheNextVisit) {
  Shop shop;
  ASSERT_TRUE(shop.open());
  shop.h.step_frames(1);
  ASSERT_TRUE(shop.tap("Sprinkles"));
  shop.h.step_frames(2);
  // The namesake on the shelf is still waiting in this visit...
  EXPECT_TRUE(shop.has_lock("Canvas/Shelf/Sprinkles"));
  // ...and is open in the next.
  ASSERT_TRUE(shop.open());
  shop.h.step_frames(1);
  EXPECT_FALSE(shop.has_lock("Canvas/Shelf/Sprinkles"));
  EXPECT_TRUE(shop.button("Canvas/Shelf/Sprinkles").interactable);
}

TEST(Tezlo_Rewarded_Canvas, ASkippedVideoUnlocksNothingAndTheButtonCanBePressedAgain) {
  Shop shop(ShopSetup{.mode = ScriptedMode::House});
  ASSERT_TRUE(shop.open());
  // House adverts wait for the player's first touch.
  ASSERT_TRUE(shop.h.run("tap 0,-4").ok);
  shop.h.step_frames(1);
  ASSERT_TRUE(shop.button("Canvas/Sprinkles").interactable);

  ASSERT_TRUE(shop.tap("Sprinkles"));
  ASSERT_TRUE(shop.tap("Ads Video Skip"));
  EXPECT_EQ(ads_test::log_lines(shop.h, "ADS: Closed rewarded from: Google -> Completed False"), 1);
  // Skipping writes no key at all, not even a 0, so nothing of the attempt outlasts the visit.
  EXPECT_FALSE(shop.h.prefs().has_key("Sprinkles"));
  EXPECT_TRUE(shop.has_lock("Canvas/Sprinkles"));
  EXPECT_EQ(shop.icon("Canvas/Sprinkles"), "video_icon");
  EXPECT_TRUE(shop.button("Canvas/Sprinkles").interactable);

  ASSERT_TRUE(shop.tap("Sprinkles"));
  EXPECT_NE(shop.h.runtime().find("Ads Video"), nullptr);
  // The button's own action runs on every press, whether or not the video is completed: one sale
  // for the skipped video and one for this press.
  EXPECT_EQ(shop.sales(), 2);
}

TEST(Tezlo_Rewarded_Canvas, AButtonThatAlsoLeavesItsSceneUnlocksAndLeavesOnceTheVideoEnds) {
  Shop shop(ShopSetup{.mode = ScriptedMode::House});
  ASSERT_TRUE(shop.open());
  ASSERT_TRUE(shop.h.run("tap 0,-4").ok);
  shop.h.step_frames(1);
  // Sundae's own action leaves the shop; the video covers the game, so that waits for it.
  ASSERT_TRUE(shop.h.run("tap \"Sundae\"\nwait 0.5").ok);
  EXPECT_NE(shop.h.runtime().find("Ads Video"), nullptr);
  EXPECT_NE(shop.h.runtime().active_scene_name(), "Elsewhere");
  // Half a second has already been played, so a full video length is sure to pass its end.
  shop.h.step_seconds(static_cast<double>(engine::ads::AdScreen::kVideoLengthSec));
  // The unlock is stored even though the button's scene is left as the video ends.
  EXPECT_EQ(shop.h.prefs().get_int("Sundae"), 1);
  EXPECT_EQ(shop.h.runtime().active_scene_name(), "Elsewhere");
  // Unlocking a button whose scene is being left must not raise an error either.
  EXPECT_EQ(shop.h.count("error"), 0);
}

// Videos are ready in this setup, so the missing icon is the only thing that keeps the button
// locked.
TEST(Tezlo_Rewarded_Canvas, AButtonWithoutItsIconSaysSoOnceAndStaysLocked) {
  Shop shop;
  shop.h.expect_error("videoIcon is not set: it must be an object with an Image");
  ASSERT_TRUE(shop.h.load("Broken"));
  shop.h.step_seconds(1);
  // After a second of frames the count is still one: the problem is reported once, not on every
  // frame.
  EXPECT_EQ(shop.h.count("error"), 1);
  EXPECT_FALSE(shop.h.runtime().require("Cherry").require<engine::Button>().interactable);
}
