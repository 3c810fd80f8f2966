// The title scene "0.Main" as shipped: consent popup, exit popup, the items, Play and Privacy,
// and the objects it keeps for the whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/PressButton.h"
#include "engine/services/ads/AdMediation.h"
#include "game/shell/MainMenu.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// Tells whether the button is switched on, not whether a tap would reach it: an enabled Play can
// still lie under the consent popup.
bool pressable(GameRun& game, const char* name) {
  return game.object(name).require<engine::PressButton>().enabled();
}

// A popup that is not found counts as closed, just like one that is inactive.
bool consent_popup_up(GameRun& game) {
  const engine::Object* popup = game.rt().active_scene()->find_path("Popups/ConsentPopup");
  return popup && popup->active();
}

// Drops the times but keeps order and repeats, so front() is the earliest call and std::count
// finds double starts.
std::vector<std::string> calls_of(const std::vector<e2e::AdCall>& calls) {
  std::vector<std::string> out;
  for (const e2e::AdCall& c : calls) out.push_back(c.call);
  return out;
}

TEST(GameTitle, OnTheFirstRunTheParentMustAcceptBeforeAnythingElseWorks) {
  GameRun game;
  game.start();
  ASSERT_EQ(game.scene(), "0.Main");
  EXPECT_TRUE(consent_popup_up(game));
  EXPECT_FALSE(pressable(game, "PlayBtn"));
  EXPECT_FALSE(pressable(game, "PrivacyBtn"));

  // The popup's backdrop takes the taps meant for what is under it.
  game.run("wait 0.5\ntap \"PlayBtn\"\ntap \"PrivacyBtn\"\nwait 0.2\n");
  EXPECT_EQ(game.scene(), "0.Main");
  EXPECT_EQ(game.h().count("url"), 0);
  // Before the answer not even a refused call may be logged.
  EXPECT_TRUE(calls_of(game.ad_calls()).empty());

  // The answer is stored at once; 0.2 s later the popup goes and the adverts start.
  game.run("tap \"AcceptBtn\"\nwait 0.1\n");
  EXPECT_EQ(game.h().prefs().get_int("Con"), 1);
  EXPECT_TRUE(consent_popup_up(game));
  // Storing the answer does not start the mediation by itself; that waits until the popup goes.
  EXPECT_FALSE(engine::ads::AdMediation::instance().initialized());

  // The two steps bracket the 0.2 s delay: the checks above ran 0.1 s after the tap, these run at
  // about 0.25 s.
  game.h().step_seconds(0.15);
  EXPECT_FALSE(consent_popup_up(game));
  EXPECT_TRUE(pressable(game, "PlayBtn"));
  EXPECT_TRUE(pressable(game, "PrivacyBtn"));
  EXPECT_TRUE(engine::ads::AdMediation::instance().initialized());
  const auto calls = calls_of(game.ad_calls());
  // Stops the test here if the list is empty, as front() on an empty vector is undefined.
  ASSERT_FALSE(calls.empty());
  // The consent has to be passed on before any network is started, so it must lead the list.
  EXPECT_EQ(calls.front(), "consent");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "init Google"), 1);

  game.run("tap \"PrivacyBtn\"\ntap \"GateAnswer\"\n");
  // The whole list is compared, so the two taps together must open the page exactly once.
  EXPECT_EQ(game.h().texts("url", "url"),
            (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST(GameTitle, AReturningPlayerGoesStraightToPlayWithTheMusicUpThenDownOnTheSelection) {
  GameRun game(e2e::returning_player());
  game.start();
  // No time has been run since start(), so everything down to the volume check must already hold
  // when the title opens.
  EXPECT_FALSE(consent_popup_up(game));
  EXPECT_TRUE(pressable(game, "PlayBtn"));
  EXPECT_TRUE(pressable(game, "PrivacyBtn"));
  EXPECT_TRUE(engine::ads::AdMediation::instance().initialized());
  EXPECT_TRUE(game.music().is_playing());
  EXPECT_FLOAT_EQ(game.music().volume(), 1.0f);

  game.run("wait 0.3\ntap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");
  EXPECT_EQ(game.scenes(), (std::vector<std::string>{"0.Main", "1.Selection"}));
  EXPECT_TRUE(game.music().is_playing());
  EXPECT_FLOAT_EQ(game.music().volume(), 0.3f);
  // One tune, started once, carried on into the selection; and Play's click.
  const auto sounds = game.h().texts("sound", "object");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0], "BGS");
  // rfind with position 0 can match only at the start, so it works as a prefix test. It is
  // case-sensitive, which is why "Click-12" is compared separately.
  EXPECT_EQ(sounds[1].rfind("click", 0) == 0 || sounds[1] == "Click-12", true) << sounds[1];
}

TEST(GameTitle, TheItemsJumpOntoTheScreenOneAfterAnotherAndStartTheirIdleAnimations) {
  GameRun game(e2e::returning_player());
  game.start();
  // This refers to a component of the loaded title scene, so it may be used only while that scene
  // stays open; the test never leaves it.
  const auto& menu = *game.rt().find_component<game::MainMenu>();
  ASSERT_EQ(menu.Items.size(), 5);
  const auto on_screen = [](engine::Vec3 p) {
    // Judges the item's position only, not its size; the bounds themselves count as outside.
    return p.x > -3.3f && p.x < 3.3f && p.y > -5.0f && p.y < 5.0f;
  };

  for (int i = 0; i < menu.Items.size(); ++i) {
    EXPECT_FALSE(on_screen(menu.Items[i]->position())) << "item " << i << " waits below";
    // Items and ItemsAni run in parallel: entry i of one must be the animator on entry i of the
    // other. Reordering one list alone breaks this.
    EXPECT_EQ(&menu.ItemsAni[i]->object(), menu.Items[i].get()) << "item " << i;
    EXPECT_FALSE(menu.ItemsAni[i]->enabled());
  }

  // Item i leaves at 0.5 x (i + 1) s; the last one lands at 4.5 s.
  game.h().step_seconds(1.1);
  // At 1.1 s item 1 (due at 1.0 s) has left and item 2 (due at 1.5 s) has not. The animator is
  // thus switched on around take-off, well before the landings are over.
  EXPECT_TRUE(menu.ItemsAni[1]->enabled());
  EXPECT_FALSE(menu.ItemsAni[2]->enabled());

  // 1.1 + 3.5 = 4.6 s, just past the last landing.
  game.h().step_seconds(3.5);
  for (int i = 0; i < menu.Items.size(); ++i) {
    const engine::Vec3 at = menu.Items[i]->position();
    // Compared exactly, with no tolerance: an item must end on its PST point itself, at z 0.
    EXPECT_EQ(at, (engine::Vec3{menu.PST[i].x, menu.PST[i].y, 0.0f})) << "item " << i;
    EXPECT_TRUE(on_screen(at)) << "item " << i;
    EXPECT_TRUE(menu.ItemsAni[i]->enabled() && menu.ItemsAni[i]->is_playing()) << "item " << i;
  }
}

TEST(GameTitle, TheBackKeyOpensTheExitPopupWhoseButtonsStayOrQuitWithOrWithoutConsent) {
  for (const bool consented : {true, false}) {
    SCOPED_TRACE(consented ? "consent given earlier" : "no consent yet");
    // Each pass builds its own run; empty preferences stand for a player who has never answered
    // the consent popup.
    GameRun game(consented ? e2e::returning_player() : engine::Preferences::Values{});
    game.start();
    // The popup is already there while closed and is shown by its scale, so one reference serves
    // for opening and closing. It is not used after the tap on Play, which can leave the scene.
    engine::Object& popup = game.object("ExitPopup");

    game.run("back 0.3\nwait 1.1\n");
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"0.Main"}));
    // Fully open is 1 in x and y but 0 in z.
    EXPECT_EQ(popup.local_scale(), (engine::Vec3{1.0f, 1.0f, 0.0f}));
    // Without consent the buttons were off already, so these two checks say something new only in
    // the consented pass.
    EXPECT_FALSE(pressable(game, "PlayBtn"));
    EXPECT_FALSE(pressable(game, "PrivacyBtn"));
    EXPECT_EQ(consent_popup_up(game), !consented);

    game.run("tap \"ExitStayBtn\"\nwait 0.6\n");
    EXPECT_EQ(popup.local_scale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(pressable(game, "PlayBtn"));
    EXPECT_EQ(consent_popup_up(game), !consented);

    // Stay turns Play back on, but without consent the consent popup still covers it.
    game.run("tap \"PlayBtn\"\nwait 0.2\n");
    EXPECT_EQ(game.scene(), consented ? "1.Selection" : "0.Main");
    // With consent Play has already led to the selection, so quitting from the title is tried only
    // in the other pass. It also shows that the exit popup opens again after Stay.
    if (!consented) {
      game.run("back 0.1\nwait 1.1\ntap \"ExitQuitBtn\"\n");
      EXPECT_EQ(game.h().count("quit"), 1);
      EXPECT_TRUE(game.rt().quit_requested());
    }
  }
}

TEST(GameTitle, QuitFromTheExitPopupEndsTheGameAtOnce) {
  GameRun game(e2e::returning_player());
  game.start();
  game.run("back 0.1\nwait 1.1\ntap \"ExitQuitBtn\"\n");
  EXPECT_EQ(game.h().count("quit"), 1);
  EXPECT_EQ(game.scenes(), (std::vector<std::string>{"0.Main"}));
}

TEST(GameTitle, TheKeptObjectsStaySingleHoweverOftenTheTitleIsVisited) {
  GameRun game(e2e::returning_player());
  game.start();
  for (int visit = 0; visit < 3; ++visit) {
    // Each return loads "0.Main" again while the kept objects from before live on, so a copy that
    // was not discarded would add up here.
    game.run("tap \"PlayBtn\"\nuntil-scene 1.Selection 1\nback 0\nuntil-scene 0.Main 1\n");
  }
  // Once more through a theme and a stage, home by the back key.
  game.run("tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");
  game.pick_theme(0);
  game.run(
      "until-scene 0.Mixing 5\nback 0\nuntil-scene 1.Selection 1\nback 0\n"
      "until-scene 0.Main 1\nwait 0.5\n");
  const auto scenes = game.scenes();
  // One start, three rounds of the loop and the last return: 1 + 3 + 1 = 5 visits.
  ASSERT_EQ(std::count(scenes.begin(), scenes.end(), "0.Main"), 5);

  for (const char* kept : {"BGS", "Back Key", "Ads", "Crash Reporting"}) {
    // Exactly one, so an object lost on the way (0) fails as well as a duplicate (2 or more).
    EXPECT_EQ(game.count_objects(kept), 1) << kept;
  }
  // One tune, started once and playing still (the loading screen only paused and resumed it);
  // the ad layer and crash reporting were started once too.
  const auto sounds = game.h().texts("sound", "object");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BGS"), 1);
  EXPECT_TRUE(game.music().is_playing());
  const auto calls = calls_of(game.ad_calls());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "init Google"), 1);
  const auto logs = game.h().texts("log", "text");
  EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                          [](const std::string& line) {
                            // Only the beginning is matched, so the rest of the log line may vary.
                            return line.starts_with("CRASH: crash reporting is off in this run");
                          }),
            1);
}

}  // namespace
