// Stands in for a stage whose own controller is not written yet. It dresses the scene with the
// background of the theme being played and writes the scene's name on it, and its Next button
// leaves the way the finished stage will, so every theme's route can be walked from the title to
// the topping scene and back:
//
//   exit        Next loads
//   next        the next scene in the build order
//   scene       the scene named by `scene`
//   loading     "LoadingScene", with LoadingScene::SceneNumber = `destination` first
//
// The topping scene's end buttons call OpenBuildIndex with the index they go to.
#pragma once

#include <string>

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

class PlaceholderStage : public engine::Component {
 public:
  ENGINE_COMPONENT(PlaceholderStage)

  // How Next leaves the stage (table above).
  enum class Exit { NextInBuildOrder, SceneByName, ViaLoadingScreen };

  Exit exit = Exit::NextInBuildOrder;
  // For Exit::SceneByName.
  std::string scene;
  // For Exit::ViaLoadingScreen: where the loading screen goes on to (3 is "Topping").
  int destination = 3;

  // The scene's backdrop, and the sprite it shows for each theme (a per-theme list). Without a
  // theme (a scene opened on its own) the backdrop keeps the sprite the scene gave it.
  engine::Ref<engine::SpriteRenderer> background;
  engine::List<engine::SpriteRef> theme_backgrounds;
  // Shows the scene's name.
  engine::Ref<engine::Text> label;
  // The topping scene takes the banner away; the stages before it leave it up.
  bool hides_banner = false;

  // The banner, the backdrop of the theme played and the name label.
  void on_create() override;
  // The Next button: a click, then the way out (table above).
  void Next();
  // A button that goes to a build index (the topping scene's home and theme buttons).
  void OpenBuildIndex(int index);

  static void describe(engine::TypeBuilder<PlaceholderStage>& t);

 private:
  void leave();
  void click();
};

}  // namespace game
