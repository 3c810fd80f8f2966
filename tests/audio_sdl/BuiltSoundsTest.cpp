// What the sound build made from content/sounds: every clip the game names is there, the loops
// loop without a click, and the levels keep to the mix the game is heard in (music under the
// effects, praise over the music, nothing clipping).
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/assets/Assets.h"

namespace {

std::filesystem::path built_sounds() {
  return engine::Assets::default_built_dir() / "sounds";
}

// Walks a YAML tree depth first and collects the scalar "clip" of any map stored under an
// "AudioSource" key, at whatever depth. A scalar or null node takes neither branch and returns an
// empty list, which ends the recursion. Repeated names are kept here; the set in
// clips_named_by_scenes() folds them.
std::vector<std::string> clip_names_in(const YAML::Node& node) {
  std::vector<std::string> names;
  if (node.IsMap()) {
    for (const auto& kv : node) {
      const YAML::Node value = kv.second;
      // The order of these tests matters: yaml-cpp throws when a scalar is indexed by a key, and
      // IsScalar() throws on the result of looking up an absent key, so the map and the key are
      // checked first.
      if (kv.first.as<std::string>() == "AudioSource" && value.IsMap() && value["clip"] &&
          value["clip"].IsScalar()) {
        names.push_back(value["clip"].as<std::string>());
      }
      for (std::string& n : clip_names_in(value)) names.push_back(std::move(n));
    }
  } else if (node.IsSequence()) {
    for (const auto& child : node) {
      for (std::string& n : clip_names_in(child)) names.push_back(std::move(n));
    }
  }
  return names;
}

// Every clip an AudioSource names in the scene files and the fragments they include.
std::set<std::string> clips_named_by_scenes() {
  std::set<std::string> names;
  const std::filesystem::path scenes = engine::Assets::default_content_dir() / "scenes";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".yaml") continue;
    // Fragments are read as files in their own right, with no include followed. LoadFile throws on
    // a file it cannot parse, so a malformed scene fails the test rather than quietly dropping its
    // clips.
    for (std::string& n : clip_names_in(YAML::LoadFile(entry.path().string()))) {
      names.insert(std::move(n));
    }
  }
  return names;
}

// Both figures are in dB relative to full scale: 0 is the loudest a sample can be, and ordinary
// sounds are negative.
struct Levels {
  double peak_db = 0.0;
  double rms_db = 0.0;
};

// `sox FILE -n stats`, as the build measured it.
Levels measure(const std::filesystem::path& file, const std::filesystem::path& scratch) {
  const std::filesystem::path report = scratch / "stats.txt";
  // sox prints its stats on the error stream, hence the 2> into the report.
  audio_test::run(std::string(ICECREAM_SOX) + " " + audio_test::shell_quote(file.string()) +
                  " -n stats 2>" + audio_test::shell_quote(report.string()));
  std::istringstream in(audio_test::read_text(report));
  // A figure missing from the report stays at 1000 dB, so a file sox cannot read breaks the upper
  // peak limits below instead of passing for a quiet one.
  Levels levels{1000.0, 1000.0};
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string a, b, c;
    double value = 0.0;
    // "Pk lev dB -6.02" gives a = Pk, b = lev, c = dB and value = -6.02. Checking b as well keeps
    // out "RMS Pk dB" and "RMS Tr dB", which also start with RMS.
    words >> a >> b >> c >> value;
    if (a == "Pk" && b == "lev") levels.peak_db = value;
    if (a == "RMS" && b == "lev") levels.rms_db = value;
  }
  return levels;
}

// These are file names without .ogg, so spaces and capitals must match the built files. The list
// also decides which level rule a sound is held to.
const std::vector<std::string> kPraise = {
    "Amazing",   "Amazing you did it", "Fantastic",   "Great job",
    "Nice work", "Very good",          "Outstanding", "Splendid"};
const std::vector<std::string> kLoops = {"background_music", "mixer_hum",   "blender_hum", "pour",
                                         "cone_sizzle",      "pour_powder", "pour_sugar",  "drip",
                                         "typing",           "machine_hum", "soft_serve"};
const char* const kMusic = "background_music";

}  // namespace

TEST(BuiltSounds, EveryClipTheGameAndItsScenesNameWasBuilt) {
  std::set<std::string> wanted = clips_named_by_scenes();
  for (int i = 1; i <= 11; ++i) wanted.insert("click-" + std::to_string(i));
  // Added apart from the loop above because of its capital C, which a case-sensitive file system
  // tells apart.
  wanted.insert("Click-12");
  for (int i = 1; i <= 6; ++i) wanted.insert("click_" + std::to_string(i));
  wanted.insert(kPraise.begin(), kPraise.end());
  wanted.insert(kLoops.begin(), kLoops.end());
  for (const char* effect : {"freezer_whoosh", "bite_1", "bite_2", "bite_3", "sparkle_1",
                             "sparkle_2", "typing_tick", "demo_pop", "demo_splash"}) {
    wanted.insert(effect);
  }
  for (const std::string& name : wanted) {
    EXPECT_TRUE(std::filesystem::is_regular_file(built_sounds() / (name + ".ogg")))
        << "no sound \"" << name << "\" in " << built_sounds();
  }
}

TEST(BuiltSounds, LoopingSoundsJoinWithoutAClick) {
  audio_test::ScratchDir scratch("built_loops");
  for (const std::string& name : kLoops) {
    const std::vector<float> samples =
        audio_test::decode_mono(built_sounds() / (name + ".ogg"), scratch.path());
    // Without this stop an undecodable loop would pass: measure_loop_join() returns zeros for an
    // empty vector, and joins_cleanly() accepts 0 <= 0.
    ASSERT_FALSE(samples.empty()) << name;
    const audio_test::LoopJoin join = audio_test::measure_loop_join(samples);
    EXPECT_TRUE(audio_test::joins_cleanly(join))
        << name << ": the join jumps " << join.join_step << ", the steps around it at most "
        << join.largest_nearby_step << " (peak " << join.peak << ")";
  }
}

// The mix the game is heard in: effects near -6 dBFS, the music well under them, the praise
// loud enough to be understood over the music, and no sound near clipping.
TEST(BuiltSounds, LevelsKeepTheMusicUnderTheEffectsAndThePraiseOverTheMusic) {
  audio_test::ScratchDir scratch("built_levels");
  // Measured before the loop because the other sounds are compared with it.
  const Levels music = measure(built_sounds() / (std::string(kMusic) + ".ogg"), scratch.path());
  EXPECT_LE(music.peak_db, -15.0);

  int measured = 0;
  for (const auto& entry : std::filesystem::directory_iterator(built_sounds())) {
    if (entry.path().extension() != ".ogg") continue;
    const std::string name = entry.path().stem().string();
    const Levels l = measure(entry.path(), scratch.path());
    ++measured;
    EXPECT_LT(l.peak_db, -1.0) << name << " is near clipping";
    // The music cannot be 6 dB above itself, so only the peak limits apply to it.
    if (name == kMusic) continue;
    const bool praise = std::find(kPraise.begin(), kPraise.end(), name) != kPraise.end();
    if (praise) {
      // Speech is compared by average level rather than by peak: with the music at -35 dB RMS, a
      // praise clip needs at least -25.
      EXPECT_GE(l.rms_db, music.rms_db + 10.0) << name << " would drown in the music";
    } else {
      EXPECT_GE(l.peak_db, -10.0) << name << " is much quieter than the other effects";
      // This is the stricter of the two effect limits only when the music peaks above -16 dB: at
      // -15 an effect must reach -9, while at -20 the fixed -10 decides.
      EXPECT_GE(l.peak_db, music.peak_db + 6.0) << name << " does not stand out of the music";
    }
  }
  EXPECT_GT(measured, 0) << "no sounds in " << built_sounds();
}
