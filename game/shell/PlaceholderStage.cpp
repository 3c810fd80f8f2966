/*
 * Creation dresses the scene from the theme kept in GameManager; after that only the buttons act.
 * Both handlers play the click first and then ask the runtime for a scene, which Next picks from
 * the exit data and OpenBuildIndex takes straight from its argument.
 */
#include "game/shell/PlaceholderStage.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/ads/TezloAds.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Data names of the exits, in the order of the enum.
const std::vector<std::string> kExitNames{"next", "scene", "loading"};

}  // namespace

void PlaceholderStage::on_create() {
  if (hides_banner) TezloAds::Hide_Banner();

  // The theme played picks the backdrop.
  const std::optional<Theme> theme = GameManager::Instance().theme();
  // Both tests are needed: the scene may leave the backdrop unset, and an empty optional must not
  // be dereferenced.
  if (background && theme) background->sprite = theme_entry(theme_backgrounds, *theme);

  if (label) label->text = runtime().active_scene_name();
}

void PlaceholderStage::Next() {
  click();
  leave();
}

void PlaceholderStage::OpenBuildIndex(int index) {
  click();
  runtime().load_scene(index);
}

void PlaceholderStage::leave() {
  engine::Runtime& rt = runtime();
  switch (exit) {
    case Exit::NextInBuildOrder:
      rt.load_scene(rt.active_scene_index() + 1);
      break;
    case Exit::SceneByName:
      rt.load_scene(scene);
      break;
    case Exit::ViaLoadingScreen:
      // Written before the load because the loading screen reads the number later, for its advert
      // and for its switch; the default 3 leads to "Topping".
      LoadingScene::SceneNumber = destination;
      rt.load_scene("LoadingScene");
      break;
  }
}

void PlaceholderStage::click() {
  // A scene that lost its click sounds is logged, and the player still gets out of it.
  runtime().guard({&object(), this, "click"}, [] { tezlo_namespace::tezlo::click(); });
}

void PlaceholderStage::describe(engine::TypeBuilder<PlaceholderStage>& t) {
  // The names pair with Exit by position, so "loading", the third, means ViaLoadingScreen; reorder
  // the enum and kExitNames together.
  t.field("exit", &PlaceholderStage::exit, kExitNames);
  t.field("scene", &PlaceholderStage::scene);
  t.field("destination", &PlaceholderStage::destination);
  t.field("background", &PlaceholderStage::background);
  theme_list(t, "theme_backgrounds", &PlaceholderStage::theme_backgrounds);
  t.field("label", &PlaceholderStage::label);
  t.field("hides_banner", &PlaceholderStage::hides_banner);
  t.op("Next", &PlaceholderStage::Next);
  t.op("OpenBuildIndex", &PlaceholderStage::OpenBuildIndex);
}

}  // namespace game
