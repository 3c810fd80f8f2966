// The sound build (tools/sounds/make_sounds.sh) on small recipes of our own: loops that join
// cleanly, the level checks that fail the build, and remaking only what changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"

namespace {

// The two streams are kept apart because the tests look for the summary in one and the failure
// messages in the other. A status of -1 means the command could not be run.
struct BuildResult {
  int status = -1;
  std::string out;
  std::string errors;
};

// GoogleTest makes a new fixture object for each test, so each starts with an empty folder. Builds
// within one test share it, which the remaking test depends on.
class SoundRecipesTest : public ::testing::Test {
 protected:
  SoundRecipesTest() : scratch_("sound_recipes") {}

  std::filesystem::path recipe_file() const { return scratch_.path() / "test.sounds"; }
  std::filesystem::path sounds_dir() const { return scratch_.path() / "sounds"; }

  // Overwrites the recipe file, runs the script on it and waits for it to finish. The work folder,
  // levels table and output folder are the same on each call, so a later build finds what an
  // earlier one left.
  BuildResult build(const std::string& recipes) {
    {
      // Scoped so that the file is closed and complete before the script reads it.
      std::ofstream file(recipe_file());
      file << recipes;
    }
    const std::filesystem::path out = scratch_.path() / "stdout.txt";
    const std::filesystem::path errors = scratch_.path() / "stderr.txt";
    BuildResult r;
    r.status = audio_test::run(
        "bash " + audio_test::shell_quote(ICECREAM_SOUND_SCRIPT) + " -j 2 -w " +
        audio_test::shell_quote((scratch_.path() / "work").string()) + " -r " +
        audio_test::shell_quote((scratch_.path() / "levels.txt").string()) + " " +
        audio_test::shell_quote(sounds_dir().string()) + " " +
        audio_test::shell_quote(recipe_file().string()) + " >" +
        audio_test::shell_quote(out.string()) + " 2>" + audio_test::shell_quote(errors.string()));
    r.out = audio_test::read_text(out);
    r.errors = audio_test::read_text(errors);
    return r;
  }

  std::vector<float> decode(const std::string& name) {
    return audio_test::decode_mono(sounds_dir() / (name + ".ogg"), scratch_.path());
  }

  audio_test::ScratchDir scratch_;
};

}  // namespace

// Both ways of closing a loop, on signals that would jump at a plain cut: a tone still ringing
// at the loop's end (brought round and added on), and a rising ramp (crossfaded).
TEST_F(SoundRecipesTest, LoopsComeOutAtTheirLengthAndJoinWithoutAJump) {
  // The ringing tone starts at 0.33 s and lasts 0.4 s, so 0.23 s of it hangs over the 0.5 s loop
  // end. The sawtooth takes 1 s per cycle, so a plain cut at 0.5 s would jump by half its range;
  // its 0.7 s leave enough beyond the cut for the 0.1 s crossfade.
  const BuildResult r = build(
      "sound ringing\n"
      "  layer 0.33 synth 0.4 sine 440\n"
      "  loop 0.5\n"
      "sound ramp\n"
      "  layer 0 synth 0.7 sawtooth 1\n"
      "  loop 0.5 0.1\n");
  ASSERT_EQ(r.status, 0) << r.errors;

  for (const char* name : {"ringing", "ramp"}) {
    const std::vector<float> samples = decode(name);
    // 0.5 s at 44100 Hz, to the sample: neither the tail nor the crossfade may lengthen the loop.
    EXPECT_EQ(samples.size(), 22050u) << name;
    const audio_test::LoopJoin join = audio_test::measure_loop_join(samples);
    EXPECT_TRUE(audio_test::joins_cleanly(join))
        << name << ": the join jumps " << join.join_step << ", the steps around it at most "
        << join.largest_nearby_step << " (peak " << join.peak << ")";
  }
}

TEST_F(SoundRecipesTest, ASoundThatClipsMissesItsLevelOrCannotBeReadFailsTheBuild) {
  struct Case {
    std::string recipe;
    std::string why;
  };
  // Some of these fail by arithmetic. A gain of 20 dB is a factor of ten, far past full scale for
  // the tone. In the rms case 2 ms of tone are followed by 1 s of silence, so the average lies
  // about 30 dB under the peak, and lifting it to -20 would push the peak to about +10.
  const std::vector<Case> cases = {
      {"  layer 0 synth 0.2 sine 440 gain 20\n", "clipping inside the recipe"},
      {"  layer 0 synth 0.2 sine 440\n  peak 0\n", "leaves no headroom"},
      {"  layer 0 synth 0.2 sine 440 vol 0\n", "silent"},
      {"  layer 0 synth 0.002 sine 440 : synth 1 sine 0\n  rms -20\n", "too quiet for its peak"},
      {"  wobble 3\n  layer 0 synth 0.2 sine 440\n", "unknown recipe line"},
      {"  effects reverb\n", "nothing to hear"},
  };
  for (const Case& c : cases) {
    const BuildResult r = build("# one bad sound\nsound bad one\n" + c.recipe);
    EXPECT_NE(r.status, 0) << c.recipe;
    // The message leads to the recipe: its file, line and name, and what is wrong.
    EXPECT_NE(r.errors.find("test.sounds:2: sound \"bad one\" failed"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find(c.why), std::string::npos) << c.recipe << "\n" << r.errors;
    // A failed sound must leave no file behind, or a bad clip could be picked up by the game.
    EXPECT_FALSE(std::filesystem::exists(sounds_dir() / "bad one.ogg")) << c.recipe;
  }
}

TEST_F(SoundRecipesTest, MalformedRecipeFilesAreRefusedWithTheirLine) {
  struct Case {
    std::string recipes;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"  layer 0 synth 0.1 sine 440\n", "test.sounds:1: a recipe line before any"},
      {"sound a\n  layer 0 synth 0.1 sine 440\nsound a\n  layer 0 synth 0.1 sine 440\n",
       "test.sounds:3: a second sound named \"a\""},
      {"sound ../up\n  layer 0 synth 0.1 sine 440\n", "cannot be a clip's file name"},
      {"sound a\npart 0 synth 0.1 sine 440\n", "test.sounds:2: expected \"sound NAME\""},
  };
  for (const Case& c : cases) {
    const BuildResult r = build(c.recipes);
    EXPECT_NE(r.status, 0) << c.recipes;
    EXPECT_NE(r.errors.find(c.why), std::string::npos) << c.recipes << "\n" << r.errors;
  }
}

TEST_F(SoundRecipesTest, AnEditRemakesOnlyItsSoundAndASoundNoRecipeNamesIsRemoved) {
  const std::string pip = "sound pip\n  layer 0 synth 0.05 sine 880\n";
  const std::string great = "sound Great job\n  layer 0 synth 0.1 sine 440\n";

  // The folder is empty, so both have to be made; the builds that follow are judged against this
  // one.
  BuildResult r = build(pip + great);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.out.find("(2 made, 0 up to date)"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(sounds_dir() / "Great job.ogg"));

  r = build(pip + great);
  EXPECT_NE(r.out.find("(0 made, 2 up to date)"), std::string::npos) << r.out;

  // Only the tone's pitch changes, from 440 to 660, so the count of one made shows that the
  // recipe's content is compared and not just its name.
  r = build(pip + "sound Great job\n  layer 0 synth 0.1 sine 660\n");
  EXPECT_NE(r.out.find("(1 made, 1 up to date)"), std::string::npos) << r.out;

  r = build(pip);
  // Leaving a recipe out is not an error: the build succeeds and clears away the clip that no
  // longer has one.
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_FALSE(std::filesystem::exists(sounds_dir() / "Great job.ogg"));
  EXPECT_TRUE(std::filesystem::exists(sounds_dir() / "pip.ogg"));
  // The levels table lists what is there now.
  const std::string levels = audio_test::read_text(scratch_.path() / "levels.txt");
  EXPECT_NE(levels.find("pip"), std::string::npos) << levels;
  EXPECT_EQ(levels.find("Great job"), std::string::npos) << levels;
}
