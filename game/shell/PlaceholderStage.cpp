/*
 * Dresses a stage when it is created and leaves it when a button is pressed. Both halves read the
 * theme afresh from the flags in GameManager: creation turns it into a sprite index, and Next
 * compares it with the branch theme to choose which set of exit fields goes to leave(). Nothing is
 * remembered between the two, and the loading screen learns its destination through a static
 * field.
 */
#include "game/shell/PlaceholderStage.h"

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/ads/TezloAds.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScene.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Data names of the exits and themes, in the order of the enums.
const std::vector<std::string> kExitNames{"next", "scene", "loading"};
// Matched to Theme by position: "none" is 0 and "mermaid" is 4, so a new theme goes in at the same
// place in both.
const std::vector<std::string> kThemeNames{"none", "plain", "scoop", "unicorn", "mermaid"};

}  // namespace

void PlaceholderStage::on_create() {
  if (hides_banner) TezloAds::Hide_Banner();

  // The theme played picks the backdrop; its position among the sprites is its button's number.
  const Theme theme = current_theme();
  // None takes value 0 in the enum, so Plain (1) gives sprite 0 and Mermaid (4) gives sprite 3.
  // None itself would give -1, which the test below keeps out.
  const int theme_index = static_cast<int>(theme) - 1;
  if (background && theme != Theme::None && theme_index < theme_backgrounds.size()) {
    background->sprite = theme_backgrounds[theme_index];
  }

  if (label) label->text = runtime().active_scene_name();
}

void PlaceholderStage::Next() {
  click();
  // The None test matters when no theme flag is set: both sides would then be None, and a stage
  // without a branch would leave by its branch fields.
  if (branch_theme != Theme::None && branch_theme == current_theme()) {
    leave(branch_exit, branch_scene, branch_destination);
  } else {
    leave(exit, scene, destination);
  }
}

void PlaceholderStage::OpenBuildIndex(int index) {
  click();
  runtime().load_scene(index);
}

// The first flag set wins, in the order tested here.
PlaceholderStage::Theme PlaceholderStage::current_theme() {
  const GameManager& game = GameManager::Instance();
  if (game.NormalIcebool) return Theme::Plain;
  if (game.Scopebool) return Theme::Scoop;
  if (game.Unicornbool) return Theme::Unicorn;
  if (game.mermaidbool) return Theme::Mermaid;
  return Theme::None;
}

void PlaceholderStage::leave(Exit how, const std::string& scene_name, int destination_number) {
  engine::Runtime& rt = runtime();
  switch (how) {
    case Exit::NextInBuildOrder:
      rt.load_scene(rt.active_scene_index() + 1);
      break;
    case Exit::SceneByName:
      rt.load_scene(scene_name);
      break;
    case Exit::ViaLoadingScreen:
      // Written before the load because the new loading screen reads it to pick its advert and its
      // scene.
      LoadingScene::SceneNumber = destination_number;
      rt.load_scene("LoadingScene");
      break;
  }
}

void PlaceholderStage::click() {
  // A scene that lost its click sounds is logged, and the player still gets out of it.
  runtime().guard({&object(), this, "click"}, [] { tezlo_namespace::tezlo::click(); });
}

void PlaceholderStage::describe(engine::TypeBuilder<PlaceholderStage>& t) {
  t.field("exit", &PlaceholderStage::exit, kExitNames);
  t.field("scene", &PlaceholderStage::scene);
  t.field("destination", &PlaceholderStage::destination);
  t.field("branch_theme", &PlaceholderStage::branch_theme, kThemeNames);
  t.field("branch_exit", &PlaceholderStage::branch_exit, kExitNames);
  t.field("branch_scene", &PlaceholderStage::branch_scene);
  t.field("branch_destination", &PlaceholderStage::branch_destination);
  t.field("background", &PlaceholderStage::background);
  t.field("theme_backgrounds", &PlaceholderStage::theme_backgrounds);
  t.field("label", &PlaceholderStage::label);
  t.field("hides_banner", &PlaceholderStage::hides_banner);
  t.op("Next", &PlaceholderStage::Next);
  t.op("OpenBuildIndex", &PlaceholderStage::OpenBuildIndex);
}

}  // namespace game
