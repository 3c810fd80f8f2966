/*
 * Feeds YAML text to parse_particle_preset and checks the preset that comes back, or the reason it
 * is refused. Good input is compared value by value, so the shorthands are pinned by what they
 * expand to. Bad input must give an empty result and an error text holding an expected phrase. The
 * last test goes through Assets instead, loading the preset files found in the content folder by
 * name.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/particles/ParticlePreset.h"

using namespace engine;

TEST(ParticlePresetParse, ReadsEveryFieldAndItsShorthands) {
  std::string error;
  // The name comes from the second argument, not from the YAML, which has no key for it.
  auto preset = parse_particle_preset(YAML::Load(R"(
sprite: star
burst: 8
rate: 4.5
duration: 0.75
loop: true
lifetime: [0.5, 1.5]
speed: 3
direction: 45
spread: 120
gravity: [1, -2]
size: {start: 0.4, end: 0.1}
color: {start: "#ff8000", end: [0, 0, 1, 0.5]}
alpha: {start: 0.5, end: 0}
max_particles: 64
)"),
                                      "stars", error);
  ASSERT_TRUE(preset) << error;
  EXPECT_EQ(preset->name, "stars");
  EXPECT_EQ(preset->sprite.name, "star");
  EXPECT_EQ(preset->burst, 8);
  EXPECT_FLOAT_EQ(preset->rate_per_sec, 4.5f);
  EXPECT_FLOAT_EQ(preset->duration_sec, 0.75f);
  EXPECT_TRUE(preset->loop);
  EXPECT_FLOAT_EQ(preset->lifetime_sec.min, 0.5f);
  EXPECT_FLOAT_EQ(preset->lifetime_sec.max, 1.5f);
  // A lone number fills both ends of a range, so speed: 3 reads as 3..3.
  EXPECT_FLOAT_EQ(preset->speed.min, 3.0f);
  EXPECT_FLOAT_EQ(preset->speed.max, 3.0f);
  EXPECT_FLOAT_EQ(preset->direction_deg, 45.0f);
  EXPECT_FLOAT_EQ(preset->spread_deg, 120.0f);
  EXPECT_EQ(preset->gravity, (Vec2{1, -2}));
  EXPECT_FLOAT_EQ(preset->start_size, 0.4f);
  EXPECT_FLOAT_EQ(preset->end_size, 0.1f);
  // The hex pair 80 is 128, scaled by 255 to about 0.502.
  EXPECT_FLOAT_EQ(preset->start_color.g, 128.0f / 255.0f);
  // The alpha track multiplies into the colours' own alpha.
  EXPECT_FLOAT_EQ(preset->start_color.a, 0.5f);
  // The end colour brings its own alpha of 0.5, and 0.5 * 0 gives 0.
  EXPECT_FLOAT_EQ(preset->end_color.a, 0.0f);
  EXPECT_EQ(preset->max_particles, 64);

  // A single number pulls straight down; one size or colour holds for the whole life.
  preset = parse_particle_preset(YAML::Load("{rate: 1, gravity: 9.5, size: 0.2, color: [1, 0, 0]}"),
                                 "plain", error);
  ASSERT_TRUE(preset) << error;
  // Gravity as a number is a downward strength, so its sign flips: 9.5 becomes (0, -9.5). The
  // two-number form above is taken as written.
  EXPECT_EQ(preset->gravity, (Vec2{0, -9.5f}));
  EXPECT_FLOAT_EQ(preset->end_size, 0.2f);
  EXPECT_EQ(preset->end_color, (Color{1, 0, 0, 1}));
}

TEST(ParticlePresetParse, MalformedPresetsSayWhereAndWhy) {
  struct Case {
    const char* yaml;
    const char* message;
  };
  const Case cases[] = {
      {"{sprite: star}", "emits nothing: give a burst or a rate above 0"},
      {"{burst: -1}", "burst: must not be below 0"},
      {"{burst: 2.5}", "burst: expected a whole number, got \"2.5\""},
      {"{rate: 5, duration: 0}", "duration: must be at least 0.001 seconds"},
      {"{rate: 5, lifetime: 0}", "lifetime: particles must live longer than 0 seconds"},
      {"{rate: 5, speed: [3, 1]}", "speed: min 3 is above max 1"},
      {"{rate: 5, speed: [1, 2, 3]}", "speed: expected a number or [min, max]"},
      {"{rate: 5, spread: 400}", "spread: 400 is outside 0..360"},
      {"{rate: 5, size: {start: 1}}", "size: \"end\" is missing"},
      {"{rate: 5, color: {start: [1, 2, 0], end: [0, 0, 0]}}", "color.start[1]: 2 is outside 0..1"},
      {"{rate: 5, color: \"#12345\"}", "color: expected \"#rrggbb\" or \"#rrggbbaa\""},
      {"rate: 5\ncolor: #ff0000", "write \"#rrggbb\" in quotes"},
      {"{rate: 5, alpha: 2}", "alpha: 2 is outside 0..1"},
      {"{rate: 5, max_particles: 0}", "max_particles: must be at least 1"},
      {"rate: 5\ngravty: 3",
       "line 2, column 1: unknown key \"gravty\" (did you mean \"gravity\"?)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_particle_preset(YAML::Load(c.yaml), "test", error)) << c.yaml;
    // Only a part of the error has to match, so the parser may put a position or other context
    // around the phrase.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "for: " << c.yaml << "\nexpected: " << c.message << "\ngot:      " << error;
  }
}

TEST(ParticlePresetParse, ShippedPresetsLoadThroughTheAssetCatalogue) {
  Assets assets;
  const auto folder = assets.content_dir() / "particles";
  // Stops the test here if the folder is missing, because directory_iterator would throw on it.
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".yaml") continue;
    ++seen;
    std::string error;
    // The catalogue is asked by file name without folder or extension: stars.yaml is looked up as
    // "stars".
    EXPECT_TRUE(assets.particles(entry.path().stem().string(), error)) << error;
  }
  // Without this, a folder holding no .yaml file would pass with nothing checked.
  EXPECT_GT(seen, 0);
}
