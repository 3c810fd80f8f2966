/*
 * Plays through the title scene: the consent popup, the items that jump in, the exit popup, the
 * music and the privacy buttons. The stored preferences given to the Shell decide the start: empty
 * ones bring up the consent popup and lock the buttons, while returning_player() goes straight to
 * the title. Scripts tap buttons as a player would, and invoke() calls a handler directly where no
 * button can be tapped in time or the number has no button. Popups open and close over time, so
 * each check follows a wait chosen to fall before or after a known moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/PressButton.h"
#include "game/shell/ConsentScript.h"
#include "game/shell/MainMenu.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shell_test::Shell;

bool pressable(Shell& shell, const char* name) {
  return shell.object(name).require<engine::PressButton>().enabled();
}

// Looks the popup up by its path in the scene, because it has to be found even while it is hidden.
bool consent_popup_up(Shell& shell) {
  return shell.rt().active_scene()->find_path("ConsentPopup")->active_self();
}

// Keeps the order of the calls, which the first-run test needs to see that consent comes before
// the rest.
std::vector<std::string> ad_call_names(const Shell& shell) {
  std::vector<std::string> out;
  for (const auto& c : shell.ad_calls()) out.push_back(c.call);
  return out;
}

TEST(TitleScene, OnTheFirstRunOnlyAcceptingLetsThePlayerInAndStartsTheAdverts) {
  Shell shell;
  shell.open("0.Main");
  EXPECT_TRUE(consent_popup_up(shell));
  EXPECT_FALSE(pressable(shell, "PlayBtn"));
  EXPECT_FALSE(pressable(shell, "PrivacyBtn"));
  EXPECT_TRUE(shell.logged("ADS: request user consent"));

  // Play does nothing under the popup.
  shell.run("tap \"PlayBtn\"\nwait 0.2\n");
  EXPECT_TRUE(shell.scene_is("0.Main"));

  // The answer is stored at once; the popup goes 0.2 s later and the adverts start then.
  shell.h().clear_events();
  // Checked 0.1 s after the tap, before the popup goes at 0.2 s; the next step of 0.15 s brings
  // the time to 0.25 s, just after it.
  shell.run("tap \"AcceptBtn\"\nwait 0.1\n");
  EXPECT_EQ(shell.h().prefs().get_int("Con"), 1);
  EXPECT_TRUE(consent_popup_up(shell));
  EXPECT_TRUE(ad_call_names(shell).empty());

  shell.h().step_seconds(0.15);
  EXPECT_FALSE(consent_popup_up(shell));
  EXPECT_TRUE(pressable(shell, "PlayBtn"));
  EXPECT_TRUE(pressable(shell, "PrivacyBtn"));
  EXPECT_TRUE(shell.rt().prefs().has_key(engine::ads::kConsentKey));
  EXPECT_TRUE(engine::ads::AdMediation::instance().initialized());
  const auto calls = ad_call_names(shell);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "consent");
  // Accepting must start the network once only, so the calls are counted and not just searched.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "init Google"), 1);

  shell.run("tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");
  EXPECT_EQ(shell.h().count("error"), 0);
}

TEST(TitleScene, AReturningPlayerFindsNoPopupAndTheMusicPlayingAtFullVolume) {
  Shell shell(shell_test::returning_player());
  shell.boot();
  // Lowered first, as the theme selection does, so the full volume checked below must come from
  // the title scene.
  shell.music().set_volume(0.3f);
  ASSERT_TRUE(shell.h().load("0.Main"));

  EXPECT_FALSE(consent_popup_up(shell));
  EXPECT_TRUE(pressable(shell, "PlayBtn"));
  EXPECT_TRUE(pressable(shell, "PrivacyBtn"));
  EXPECT_TRUE(shell.music().is_playing());
  EXPECT_FLOAT_EQ(shell.music().volume(), 1.0f);
  EXPECT_EQ(shell.h().texts("sound", "object"), (std::vector<std::string>{"BGS"}));
}

TEST(TitleScene, ItemsJumpInHalfASecondApartAndLandOnTheirPoints) {
  Shell shell(shell_test::returning_player());
  shell.open("0.Main");
  engine::Object& logo = shell.object("Logo");
  engine::Object& cone = shell.object("Cone");
  const auto animating = [](engine::Object& o) { return o.require<engine::Animator>().enabled(); };

  // The steps stop at about 0.45, 0.55, 1.05 and 3.1 s, around the starts at 0.5 s for the logo
  // and 1 s for the cone and after both landings.
  shell.h().step_seconds(0.45);
  EXPECT_EQ(logo.position(), (engine::Vec3{0.0f, 9.0f, 2.0f}));
  EXPECT_FALSE(animating(logo));
  EXPECT_FALSE(animating(cone));

  shell.h().step_seconds(0.1);
  EXPECT_TRUE(animating(logo));
  EXPECT_FALSE(animating(cone));
  // The cone is still at its start point while the logo is already on its way.
  EXPECT_EQ(cone.position(), (engine::Vec3{-6.0f, -1.0f, 0.0f}));

  shell.h().step_seconds(0.5);
  EXPECT_TRUE(animating(cone));

  // Each jump takes 2 s: the logo lands at 2.5 s, the cone at 3 s, z flattened to 0.
  shell.h().step_seconds(2.05);
  EXPECT_EQ(logo.position(), (engine::Vec3{0.0f, 3.0f, 0.0f}));
  EXPECT_EQ(cone.position(), (engine::Vec3{1.5f, -1.0f, 0.0f}));
}

TEST(TitleScene, TheBackKeyOpensTheExitPopupAndStayClosesItWithOrWithoutConsent) {
  for (const bool consented : {true, false}) {
    SCOPED_TRACE(consented ? "consent stored" : "no consent yet");
    Shell shell(consented ? shell_test::returning_player() : engine::Preferences::Values{});
    shell.open("0.Main");
    engine::Object& popup = shell.object("ExitPopup");

    shell.run("back 0.3\nwait 1.1\n");
    EXPECT_TRUE(shell.scene_is("0.Main"));
    // Boot and the title, so the back key neither reloaded the title nor opened another scene.
    EXPECT_EQ(shell.scenes().size(), 2u);
    EXPECT_EQ(popup.local_scale(), (engine::Vec3{1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(pressable(shell, "PlayBtn"));
    EXPECT_FALSE(pressable(shell, "PrivacyBtn"));
    // Without consent the consent popup stays under the exit popup.
    EXPECT_EQ(consent_popup_up(shell), !consented);

    shell.run("tap \"StayBtn\"\nwait 0.6\n");
    EXPECT_EQ(popup.local_scale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(pressable(shell, "PlayBtn"));
    EXPECT_TRUE(pressable(shell, "PrivacyBtn"));
  }
}

TEST(TitleScene, StayingRightAfterTheBackKeyDoesNotBringThePopupBack) {
  Shell shell(shell_test::returning_player());
  shell.open("0.Main");
  engine::Object& popup = shell.object("ExitPopup");
  auto& consent = *shell.rt().find_component<game::ConsentScript>();

  shell.run("back 0.1\n");
  // Called directly, since 0.1 s after the back key the popup has not finished opening and its
  // button may not be there to tap.
  ASSERT_TRUE(shell.rt().invoke(consent, "ExitBtns", 2, "test"));
  // Longer than the 1.4 s the test above allows for opening, so an opening still under way would
  // have brought the popup back by now.
  shell.h().step_seconds(1.5);

  EXPECT_EQ(popup.local_scale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(pressable(shell, "PlayBtn"));
}

TEST(TitleScene, QuitLeavesTheGameAndOtherExitNumbersDoNothing) {
  Shell shell(shell_test::returning_player());
  shell.open("0.Main");
  auto& consent = *shell.rt().find_component<game::ConsentScript>();

  // Neither 0 nor 3 belongs to an answer; both calls succeed and change nothing.
  ASSERT_TRUE(shell.rt().invoke(consent, "ExitBtns", 0, "test"));
  ASSERT_TRUE(shell.rt().invoke(consent, "ExitBtns", 3, "test"));
  EXPECT_EQ(shell.h().count("quit"), 0);
  // The z of 1 is the scene's own value. Closing the popup leaves it at 0, so this also shows that
  // neither call ran the closing animation.
  EXPECT_EQ(shell.object("ExitPopup").local_scale(), (engine::Vec3{0.0f, 0.0f, 1.0f}));

  shell.run("back 0.1\nwait 1.2\ntap \"QuitBtn\"\n");
  EXPECT_EQ(shell.h().count("quit"), 1);
  EXPECT_TRUE(shell.rt().quit_requested());
}

TEST(TitleScene, BothPrivacyButtonsOpenTheConfiguredAddressAndNothingWithoutOne) {
  Shell shell(shell_test::returning_player());
  shell.open("0.Main");
  auto& menu = *shell.rt().find_component<game::MainMenu>();
  auto& consent = *shell.rt().find_component<game::ConsentScript>();

  shell.run("tap \"PrivacyBtn\"\n");
  ASSERT_TRUE(shell.rt().invoke(consent, "Prvivacy", 0, "test"));
  EXPECT_EQ(
      shell.h().texts("url", "url"),
      (std::vector<std::string>{"https://example.com/privacy", "https://example.com/privacy"}));

  // Empties the settings for the rest of this test. A new Shell sets them again from the fixture's
  // game.yaml, so tests that build one later are not affected.
  game::Settings::set({});
  shell.h().expect_error("no privacy-policy address: settings.privacy_policy_url is not set");
  // Without an address the handler fails and reports one error, and the url count stays at the two
  // from before.
  EXPECT_FALSE(shell.rt().invoke(menu, "Prvivacy", 0, "test"));
  EXPECT_EQ(shell.h().count("url"), 2);
  EXPECT_EQ(shell.h().count("error"), 1);
}

}  // namespace
