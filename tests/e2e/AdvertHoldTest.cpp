// While a full-screen advert covers the game, as it does on a phone, the game stands still:
// game time stops, so no stage opens under it, and no sound of the game plays; both go on when
// it closes. Played with the house adverts, which are drawn over the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// Every sound of the game that is playing now.
std::vector<std::string> sounding(GameRun& game) {
  std::vector<std::string> out;
  for (engine::Object* o : game.rt().all_objects()) {
    const auto* sound = o->get<engine::AudioSource>();
    if (sound && sound->is_playing()) out.push_back(o->name());
  }
  return out;
}

TEST(AdvertHold, AnInterstitialStopsGameTimeAndSoundAndNoStageOpensUnderIt) {
  GameRun game(e2e::card_closed_before(), engine::ads::ScriptedMode::House);
  game.enter_theme_selection();
  game.pick_theme(0);
  // The loading screen asks for its advert at 2 s and would open the batter scene at 4.2 s.
  game.run("until-scene LoadingScene 1\n");
  for (int i = 0; i < 30 && !game.rt().find("Ads Interstitial"); ++i) game.run("wait 0.1\n");
  ASSERT_NE(game.rt().find("Ads Interstitial"), nullptr);
  const double held_at = game.rt().time_sec();
  EXPECT_TRUE(sounding(game).empty());

  game.run("wait 3.5\n");
  EXPECT_EQ(game.scene(), "LoadingScene");
  EXPECT_DOUBLE_EQ(game.rt().time_sec(), held_at);
  EXPECT_TRUE(sounding(game).empty());

  // Closed: the game goes on from where it stood, and the stage opens on its own time.
  game.run("tap \"Ads Interstitial Close\"\nwait 1.0\n");
  EXPECT_EQ(game.rt().find("Ads Interstitial"), nullptr);
  EXPECT_GT(game.rt().time_sec(), held_at);
  EXPECT_EQ(game.scene(), "LoadingScene");
  game.run("until-scene 0.Mixing 3\n");
  EXPECT_FALSE(sounding(game).empty());
}

TEST(AdvertHold, ARewardedVideoHoldsTheMusicUntilItEnds) {
  GameRun game(e2e::card_closed_before(), engine::ads::ScriptedMode::House);
  game.open_topping(0);
  ASSERT_TRUE(game.music().is_playing());

  game.run("tap \"SpecialTab\"\nwait 0.5\n");
  ASSERT_TRUE(game.object("Ads Video").active());
  EXPECT_TRUE(sounding(game).empty());

  game.run("wait 5.0\n");
  EXPECT_TRUE(game.music().is_playing());
  EXPECT_TRUE(game.object("Cookies").active());
}

}  // namespace
