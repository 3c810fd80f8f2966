/*
 * Checks how YAML text becomes an animation clip: its length, loop flag, tracks and events. One
 * test reads a clip that uses the short forms of values, one pairs malformed clips with the error
 * text they must give, and the last loads the clip files of the content folder through Assets. The
 * parser returns nothing on failure and leaves its reason in the error string.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"

using namespace engine;

namespace {

// Returns the reason for a failed parse. A clip that parses after all is recorded as a failure
// here, but the caller still goes on to compare the message.
std::string parse_error(const std::string& yaml) {
  std::string error;
  auto clip = parse_animation_clip(YAML::Load(yaml), "test", error);
  EXPECT_FALSE(clip) << "should not parse:\n" << yaml;
  return error;
}

}  // namespace

TEST(AnimationClipParse, ReadsTracksShorthandsAndSortsEvents) {
  std::string error;
  auto clip = parse_animation_clip(YAML::Load(R"(
length: 2
loop: true
tracks:
  sprite:   [{time: 0, sprite: a}, {time: 1, sprite: b}]
  position: [{time: 0, value: [1, 2]}, {time: 2, value: [3, 4, 5]}]
  rotation: [{time: 0, value: 30}, {time: 1, value: [10, 20, 30]}]
  scale:    [{time: 0, value: 2}]
  alpha:    [{time: 0.5, value: 0.25}]
events:
  - {time: 1.5, op: Late}
  - {time: 0.5, op: Early, arg: 7}
  - {time: 1.5, op: AlsoLate}
)"),
                                   "wobble", error);
  ASSERT_TRUE(clip) << error;
  // The name comes from the argument beside the YAML, not from a key in it.
  EXPECT_EQ(clip->name, "wobble");
  EXPECT_FLOAT_EQ(clip->length_sec, 2.0f);
  EXPECT_TRUE(clip->loop);
  ASSERT_EQ(clip->sprite.size(), 2u);
  EXPECT_EQ(clip->sprite[1].value.name, "b");
  // Two numbers leave z at 0, while three set it.
  EXPECT_EQ(clip->position[0].value, (Vec3{1, 2, 0}));
  EXPECT_EQ(clip->position[1].value, (Vec3{3, 4, 5}));
  // A number turns about z; a number scales x and y.
  EXPECT_EQ(clip->rotation[0].value, (Vec3{0, 0, 30}));
  // The single number 2 leaves z at 1.
  EXPECT_EQ(clip->scale[0].value, (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(clip->alpha[0].value, 0.25f);
  ASSERT_EQ(clip->events.size(), 3u);
  // Events are ordered by time, and equal times keep the order of the file: Late, Early, AlsoLate
  // at 1.5, 0.5 and 1.5 s become Early, Late, AlsoLate.
  EXPECT_EQ(clip->events[0].op, "Early");
  EXPECT_EQ(clip->events[0].arg, 7);
  EXPECT_EQ(clip->events[1].op, "Late");
  EXPECT_EQ(clip->events[2].op, "AlsoLate");
}

TEST(AnimationClipParse, MalformedClipsSayWhereAndWhy) {
  struct Case {
    const char* yaml;
    const char* message;
  };
  const Case cases[] = {
      {"loop: true", "\"length\" is missing"},
      {"length: 0", "length: a clip must last at least 0.001 seconds"},
      {"length: soon", "length: expected a number, got \"soon\""},
      {"length: 1\nloop: maybe", "loop: expected true or false, got \"maybe\""},
      {"length: 1\nlenght: 2", "unknown key \"lenght\" (did you mean \"length\"?)"},
      {"length: 1\ntracks: {positon: []}", "unknown key \"positon\" (did you mean \"position\"?)"},
      {"length: 1\ntracks: {alpha: []}", "tracks.alpha: a track needs at least one key"},
      {"length: 1\ntracks:\n  position:\n    - {time: 0, value: [0, 0]}\n    - {time: 1.5, value: "
       "[1, 1]}",
       "line 5, column 14: tracks.position[1].time: 1.5 is past the clip's length (1 s)"},
      {"length: 1\ntracks: {scale: [{time: 0.5, value: 1}, {time: 0.2, value: 2}]}",
       "tracks.scale[1].time: 0.2 comes before the previous key's time 0.5"},
      {"length: 1\ntracks: {alpha: [{time: 0, value: 1.5}]}",
       "tracks.alpha[0].value: 1.5 is outside 0..1"},
      {"length: 1\ntracks: {position: [{time: 0, value: [1]}]}",
       "tracks.position[0].value: expected [x, y] or [x, y, z]"},
      {"length: 1\ntracks: {sprite: [{time: 0}]}", "tracks.sprite[0]: \"sprite\" is missing"},
      {"length: 1\nevents: [{time: 0.5}]", "events[0]: \"op\" is missing"},
      {"length: 1\nevents: [{time: 0.5, op: Go, arg: 1.5}]",
       "events[0].arg: expected a whole number, got \"1.5\""},
      {"- length: 1", "expected a map, got a list"},
  };
  for (const Case& c : cases) {
    const std::string error = parse_error(c.yaml);
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "for:\n"
        << c.yaml << "\nexpected: " << c.message << "\ngot:      " << error;
  }
}

TEST(AnimationClipParse, ShippedClipsLoadThroughTheAssetCatalogue) {
  Assets assets;
  const auto folder = assets.content_dir() / "clips";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  // Counts the clips tried, as an empty folder would otherwise pass without testing anything.
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".yaml") continue;
    ++seen;
    std::string error;
    // A clip is asked for by its file name without the extension.
    EXPECT_TRUE(assets.clip(entry.path().stem().string(), error)) << error;
  }
  EXPECT_GT(seen, 0);
}
