#include "tools/art/src/SceneUse.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/art/ArtFixture.h"
#include "tools/art/src/ArtError.h"

namespace {

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

TEST(SceneUse, EachSpriteGoesToTheFirstSceneThatNamesItThroughTheFilesItNames) {
  art_test::ScratchDir content("scene_use");
  const auto& root = content.path();
  write(root / "game.yaml", "build_order: [Title, Choice, Broken, Later]\nsettings: {}\n");
  // The title names sprites in a field of its own, includes a fragment (which includes itself
  // through another: the walk must still end) and instances a template.
  write(root / "scenes/Title.yaml", R"(objects:
  - name: Logo
    components:
      - SpriteRenderer: {sprite: logo}
      - Menu: {Cards: [card_a, card_b], next_scene: Choice}
  - include: Effects
  - template: Jar
)");
  write(root / "scenes/fragments/Effects.yaml", R"(objects:
  - name: Burst
    components: [ParticleEmitter: {preset: sparkle}]
  - include: Loop
)");
  write(root / "scenes/fragments/Loop.yaml", "objects:\n  - include: Effects\n");
  write(root / "scenes/templates/Jar.yaml",
        "name: Jar\ncomponents: [SpriteRenderer: {sprite: jar}]\n");
  write(root / "particles/sparkle.yaml", "sprite: spark\nrate: 10\n");
  // The choice names the title's logo again, a sprite of its own and an animation clip; the
  // title naming "Choice" above did not bring its sprites to the title.
  write(root / "scenes/Choice.yaml", R"(objects:
  - {name: Logo, components: [SpriteRenderer: {sprite: logo}, Animator: {clips: [wave]}]}
  - {name: Board, components: [Image: {sprite: board}]}
)");
  write(root / "clips/wave.yaml", "frames: [{time: 0, sprite: wave_1}]\n");
  write(root / "scenes/Broken.yaml", "objects: [ {name: \"unclosed\n");
  write(root / "scenes/Later.yaml",
        "objects:\n  - {name: Card, components: [Image: {sprite: card_b}]}\n");

  const std::set<std::string> sprites{"logo",  "card_a", "card_b", "jar",   "spark",
                                      "board", "wave_1", "unused", "Choice"};
  const art::SpriteGroups expected{{"logo", 0},  {"card_a", 0}, {"card_b", 0}, {"jar", 0},
                                   {"spark", 0}, {"board", 1},  {"wave_1", 1}, {"Choice", 0}};
  EXPECT_EQ(art::first_scene_use(root, sprites), expected);
}

TEST(SceneUse, AContentFolderWithoutABuildOrderIsRefused) {
  art_test::ScratchDir content("scene_use_bad");
  const struct {
    const char* game_yaml;  // null: no game.yaml at all
    const char* message;
  } cases[] = {
      {nullptr, "cannot read the build order"},
      {"settings: {}\n", "has no build_order list"},
      {"build_order: Title\n", "has no build_order list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::filesystem::remove(content.path() / "game.yaml");
    if (c.game_yaml) write(content.path() / "game.yaml", c.game_yaml);
    try {
      art::first_scene_use(content.path(), {"logo"});
      ADD_FAILURE() << "no error";
    } catch (const art::ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
