// The grown-ups' music and sound switches on the shipped content: reached from the title's
// settings button behind the grown-up check, stored, in force at once, in every later scene
// (the loading screen's resume of the music included) and in every later run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

std::string look_of(GameRun& game, const char* name) {
  return game.object(name).require<engine::Image>().sprite.name;
}

// Sounds the trace reports from the last cleared point on, the music's own left out.
std::vector<std::string> sounds_but_music(GameRun& game) {
  std::vector<std::string> out;
  for (const std::string& object : game.h().texts("sound", "object")) {
    if (object != "BGS") out.push_back(object);
  }
  return out;
}

// On the title of a returning player: the settings panel, through the grown-up check.
void open_settings(GameRun& game) {
  game.run("tap \"SettingsBtn\"\nwait 0.3\ntap \"GateAnswer\"\nwait 0.3\n");
  ASSERT_TRUE(game.object("SettingsPanel").active());
}

TEST(AudioSwitches, EachSwitchIsStoredShownAndHeardAtOnceAndTheOtherStaysAsItWas) {
  struct Case {
    const char* name;
    const char* switch_name;
    const char* key;
    const char* other_key;
  } cases[] = {
      {"music", "MusicSwitch", "music.on", "sound.on"},
      {"sound", "SoundSwitch", "sound.on", "music.on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun game(e2e::returning_player());
    game.start();
    open_settings(game);
    EXPECT_EQ(look_of(game, "MusicSwitch"), "switch_music_on");
    EXPECT_EQ(look_of(game, "SoundSwitch"), "switch_sound_on");
    ASSERT_TRUE(game.music().is_playing());

    game.run(std::string("tap \"") + c.switch_name + "\"\nwait 0.1\n");
    EXPECT_EQ(game.h().prefs().get_int(c.key, -1), 0);
    EXPECT_FALSE(game.h().prefs().has_key(c.other_key));
    const bool music_off = std::string(c.name) == "music";
    EXPECT_EQ(look_of(game, "MusicSwitch"), music_off ? "switch_music_off" : "switch_music_on");
    EXPECT_EQ(look_of(game, "SoundSwitch"), music_off ? "switch_sound_on" : "switch_sound_off");
    EXPECT_EQ(game.music().is_playing(), !music_off);

    // A sound switched off is the first thing not heard: the toolkit's click when it goes back
    // on is heard again.
    game.h().clear_events();
    game.run(
        "tap \"SettingsClose\"\ntap \"SettingsBtn\"\nwait 0.3\ntap \"GateWrong1\"\nwait 0.2\n");
    EXPECT_EQ(sounds_but_music(game).empty(), !music_off) << "the gate's shut sound";

    open_settings(game);
    game.run(std::string("tap \"") + c.switch_name + "\"\nwait 0.1\n");
    EXPECT_EQ(game.h().prefs().get_int(c.key, -1), 1);
    EXPECT_TRUE(game.music().is_playing());
    EXPECT_EQ(game.h().texts("sound", "object").back(), "click_1");
  }
}

TEST(AudioSwitches, AWrongAnswerAtTheCheckLeavesTheSettingsShutAndTheSwitchesAsTheyWere) {
  GameRun game(e2e::returning_player());
  game.start();
  game.run("tap \"SettingsBtn\"\nwait 0.3\ntap \"GateWrong0\"\nwait 0.3\n");
  EXPECT_FALSE(game.object("SettingsCanvas").find_child("SettingsPanel")->active());
  EXPECT_FALSE(game.h().prefs().has_key("music.on"));
  EXPECT_TRUE(game.music().is_playing());
}

// Switched off on the title, then the child plays on into a stage, and later comes back in a
// new run: the music stays paused (the loading screen does not bring it back) and not one sound
// plays, toolkit clicks and praise included. With both on, the same play is full of sound.
TEST(AudioSwitches, SwitchedOffTheyHoldInEveryLaterSceneAndInTheNextRun) {
  for (const bool off : {false, true}) {
    SCOPED_TRACE(off ? "switched off" : "left on");
    GameRun game(e2e::card_closed_before());
    game.start();
    if (off) {
      open_settings(game);
      game.run("tap \"MusicSwitch\"\ntap \"SoundSwitch\"\nwait 0.1\ntap \"SettingsClose\"\n");
    }
    game.h().clear_events();
    game.run("tap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");
    game.pick_theme(0);
    game.run("until-scene 0.Mixing 6\n");
    EXPECT_EQ(game.music().is_playing(), !off);
    game.play_batter();
    game.run("until-scene 1.ColorMixing 2\n");
    EXPECT_EQ(sounds_but_music(game).empty(), off);
    EXPECT_EQ(game.music().is_playing(), !off);
    if (off) {
      EXPECT_EQ(game.h().count("sound"), 0);
    }

    GameRun next_run(game.h().prefs().values());
    next_run.start();
    next_run.run("wait 0.5\ntap \"PlayBtn\"\nuntil-scene 1.Selection 1\n");
    EXPECT_EQ(next_run.music().is_playing(), !off);
    EXPECT_EQ(next_run.h().count("sound") == 0, off);
  }
}

}  // namespace
