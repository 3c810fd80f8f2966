// The stand-in stage on its own, in scenes built here: what the routes through the real content
// (tests/e2e/RouteWalkTest.cpp) cannot show, a stage opened without a theme and one that lost
// its click sounds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/register_components.h"
#include "game/shell/PlaceholderStage.h"
#include "game/state/GameManager.h"
#include "tests/support/Harness.h"

namespace {

using game::PlaceholderStage;

// Eighteen names in three spellings: a hyphen for 1 to 11, a capital C for 12 and an underscore
// for a second run of 1 to 6. Sounds are looked up by object name, so evening out the spelling
// could leave a click without its object.
const std::vector<std::string> kClickNames{"click-1",  "click-2",  "click-3", "click-4", "click-5",
                                           "click-6",  "click-7",  "click-8", "click-9", "click-10",
                                           "click-11", "Click-12", "click_1", "click_2", "click_3",
                                           "click_4",  "click_5",  "click_6"};

// "Stage" holds the stand-in and the click sounds, "Silent Stage" the stand-in alone; every other
// scene is empty.
std::unique_ptr<engine::Scene> build(engine::Runtime& /*rt*/, const std::string& name, int index,
                                     std::string& /*error*/) {
  auto scene = std::make_unique<engine::Scene>(name, index);
  if (name != "Stage" && name != "Silent Stage") return scene;
  if (name == "Stage") {
    for (const std::string& click : kClickNames) {
      auto& sound = static_cast<engine::AudioSource&>(
          scene->create_object(click).attach(engine::AudioSource::static_type().create()));
      sound.clip = {click};
    }
  }
  engine::Object& stage = scene->create_object("Stage");
  auto& placeholder = stage.attach(PlaceholderStage::static_type().create());
  auto& p = static_cast<PlaceholderStage&>(placeholder);
  // The stage's own exit leads to a scene that no theme or build index in these tests leads to, so
  // arriving in "Elsewhere" proves this exit was used.
  p.exit = PlaceholderStage::Exit::SceneByName;
  p.scene = "Elsewhere";
  engine::Object& backdrop = scene->create_object("Backdrop");
  auto& sprite = static_cast<engine::SpriteRenderer&>(
      backdrop.attach(engine::SpriteRenderer::static_type().create()));
  // This name differs from the plain "mermaid" in the theme list below, so a test can tell a
  // backdrop that was kept from one picked for the mermaid theme.
  sprite.sprite = {"stage_background_mermaid"};
  p.background.reset(&sprite);
  // One entry per theme, each named exactly as theme_name() spells it, which is what the theme
  // test compares with. The order is plain, scoop, unicorn, mermaid, and moving an entry would
  // give a theme the wrong picture.
  p.theme_backgrounds = {{"plain"}, {"scoop"}, {"unicorn"}, {"mermaid"}};
  engine::Object& name_plate = scene->create_object("Name");
  auto& text = static_cast<engine::Text&>(name_plate.attach(engine::Text::static_type().create()));
  p.label.reset(&text);
  return scene;
}

class StandInStage : public ::testing::Test {
 protected:
  StandInStage() : h_(options()) {}

  // Runs as the argument to the harness's constructor, so the components are registered before the
  // harness exists and before any scene is built.
  static support::HarnessOptions options() {
    game::register_components();
    support::HarnessOptions o;
    // The position in this list is the build index, counted from 0: "LoadingScene" is 3, the
    // number passed to OpenBuildIndex below. Inserting a scene before it would break that test.
    o.build_order = {"Stage", "After", "Elsewhere", "LoadingScene", "Silent Stage"};
    o.scene_builder = build;
    return o;
  }

  PlaceholderStage& stage() { return *h_.runtime().find_component<PlaceholderStage>(); }

  support::Harness h_;
};

TEST_F(StandInStage, WithoutAThemeItKeepsItsOwnBackdropAndLeavesByItsOwnExit) {
  ASSERT_TRUE(h_.load("Stage"));
  EXPECT_EQ(h_.runtime().require("Backdrop").require<engine::SpriteRenderer>().sprite.name,
            "stage_background_mermaid");
  EXPECT_EQ(h_.runtime().require("Name").require<engine::Text>().text, "Stage");

  ASSERT_TRUE(h_.runtime().invoke(stage(), "Next", 0, "test"));
  h_.step_frames(1);
  EXPECT_EQ(h_.runtime().active_scene_name(), "Elsewhere");
  EXPECT_EQ(h_.count("sound"), 1) << "a click";
  EXPECT_EQ(h_.count("error"), 0);
}

TEST_F(StandInStage, ThePlayedThemePicksTheBackdrop) {
  for (const game::Theme theme : game::kThemes) {
    // The theme is set before the load and no frame is stepped before the check, so the backdrop
    // has to be picked while the scene loads. One harness serves all the themes, which also shows
    // that each load replaces the last choice.
    game::GameManager::Instance().set_theme(theme);
    ASSERT_TRUE(h_.load("Stage"));
    EXPECT_EQ(h_.runtime().require("Backdrop").require<engine::SpriteRenderer>().sprite.name,
              game::theme_name(theme));
  }
}

TEST_F(StandInStage, AStageThatLostItsClickSoundsSaysSoOnceAndStillLetsThePlayerOut) {
  // The expected text stops short of the object's name, so the test does not depend on which click
  // was tried.
  h_.expect_error("PlaceholderStage, click: no active object named");
  ASSERT_TRUE(h_.load("Silent Stage"));

  ASSERT_TRUE(h_.runtime().invoke(stage(), "OpenBuildIndex", 3, "test"));
  h_.step_frames(1);
  EXPECT_EQ(h_.runtime().active_scene_name(), "LoadingScene");
  EXPECT_EQ(h_.count("error"), 1);
}

}  // namespace
