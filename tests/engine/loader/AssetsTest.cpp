/*
 * Checks how named assets are found, loaded and shared. A name is first checked to be a plain file
 * name, then joined to a folder and extension below the content root, and the loaded result is
 * kept and handed out again until clear(). Failures come back as a null pointer or empty path,
 * with the reason in the error string.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/particles/ParticlePreset.h"
#include "tests/engine/loader/LoaderTestComponents.h"

using namespace engine;

TEST(AssetNames, OnlyPlainFileNamesAreSafe) {
  // Spaces and dots inside a name are allowed; what counts is that the name cannot lead to another
  // folder.
  for (const char* name : {"pour", "Sparkle 2", "0.Main", "bowl_front", "a.b.c"}) {
    EXPECT_TRUE(is_safe_asset_name(name)) << name;
  }
  // Covers the empty name, both kinds of separator, a leading dot, a drive-like colon and a
  // control character.
  for (const char* name : {"", "..", "../pour", "a/../b", "clips/pour", "a\\b", ".hidden", "/etc",
                           "C:pour", "tab\there"}) {
    EXPECT_FALSE(is_safe_asset_name(name)) << name;
  }
}

TEST(Assets, FilePathsStayInsideTheContentFolder) {
  Assets assets("/game/content");
  std::string error;
  EXPECT_EQ(assets.file_path("sounds", "pour", ".wav", error), "/game/content/sounds/pour.wav");
  // A refused name yields an empty path, so the caller has to test for that before opening
  // anything.
  EXPECT_TRUE(assets.file_path("sounds", "../../etc/passwd", ".wav", error).empty());
  EXPECT_NE(error.find("is not an asset name"), std::string::npos) << error;
}

TEST(Assets, LoadsAClipOnceAndSharesIt) {
  Assets assets(loader_test::content_dir());
  std::string error;
  const auto first = assets.clip("wobble", error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->name, "wobble");
  EXPECT_FLOAT_EQ(first->length_sec, 1.0f);
  EXPECT_EQ(first->rotation.size(), 3u);
  // Compares pointers, not contents: the second request returns the very same clip.
  EXPECT_EQ(assets.clip("wobble", error), first);
  // After clear() the file is read again: a new copy.
  assets.clear();
  const auto again = assets.clip("wobble", error);
  ASSERT_TRUE(again);
  // The old clip is still held by "first", so its address cannot have been reused, and different
  // pointers really mean a new load. It also means that clear() does not invalidate clips already
  // handed out.
  EXPECT_NE(again, first);
}

TEST(Assets, LoadsAParticlePreset) {
  Assets assets(loader_test::content_dir());
  std::string error;
  const auto preset = assets.particles("sparkle", error);
  ASSERT_TRUE(preset) << error;
  EXPECT_EQ(preset->burst, 12);
  EXPECT_EQ(preset->sprite.name, "sparkle");
  // Presets are shared in the same way as clips.
  EXPECT_EQ(assets.particles("sparkle", error), preset);
}

TEST(Assets, AMissingOrMalformedAssetIsAMessageNamingItAndItsFile) {
  Assets assets(loader_test::content_dir());
  struct Case {
    bool clip;
    const char* name;
    const char* starts;
    const char* contains;
  };
  // The flag selects the loader: clip or particle preset. The start and a later part of each
  // message are checked separately, because the content folder's path, which differs between
  // machines, stands between them.
  const Case cases[] = {
      {true, "nowhere", "no clip \"nowhere\" (", "clips/nowhere.yaml: no such file)"},
      {false, "nowhere", "no particle preset \"nowhere\" (", "particles/nowhere.yaml"},
      {true, "broken", "clip \"broken\": ", "clips/broken.yaml: "},
      {true, "../clips/wobble", "clip \"../clips/wobble\" is not an asset name", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    // Both loaders return a pointer type of their own, so each is reduced to whether it loaded.
    const bool loaded =
        c.clip ? assets.clip(c.name, error) != nullptr : assets.particles(c.name, error) != nullptr;
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_TRUE(error.starts_with(c.starts)) << error;
    EXPECT_NE(error.find(c.contains), std::string::npos) << error;
  }
}

TEST(Assets, AnInsertedClipIsServedWithoutAFile) {
  Assets assets("/nonexistent");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "made";
  // Inserted clips share the lookup with loaded ones. The root folder does not exist, so the clip
  // can only come from this call, and the pointer check shows it was not copied.
  assets.insert_clip("made", clip);
  std::string error;
  EXPECT_EQ(assets.clip("made", error), clip);
}
