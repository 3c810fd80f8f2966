// The photo album on the title: the album button ("AlbumBtn") opens a grid of the photos taken
// in the topping scene, newest first (PhotoAlbum.h); tapping one shows it large, tapping the
// large one goes back to the grid. With no photos yet the grid shows a camera that says where
// they come from.
//
// Scene data: this component sits on an object that stays active; Panel is the album's
// full-screen UI object (inactive in the scene, its dim takes every touch), Thumbs the grid's
// PhotoAlbum::kLimit Images, each with a UI Button bound to ShowPhoto with its own index;
// Empty what shows when there are no photos; LargeView the large photo's object (inactive),
// whose Button is bound to CloseLarge, and Large its Image. The album's close button is bound
// to Close.
#pragma once

#include <string>

#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace game {

class AlbumPanel : public engine::Component {
 public:
  ENGINE_COMPONENT(AlbumPanel)

  engine::Ref<engine::Object> Panel;
  engine::List<engine::Ref<engine::Image>> Thumbs;
  engine::Ref<engine::Object> Empty;
  engine::Ref<engine::Object> LargeView;
  engine::Ref<engine::Image> Large;

  // The album button: the grid, from the photos there now.
  void Open();
  void Close();
  // A thumbnail: that photo, large.
  void ShowPhoto(int Select);
  void CloseLarge();

  // The sprite a photo file is shown as.
  static std::string sprite_for(const std::string& file_name);

  static void describe(engine::TypeBuilder<AlbumPanel>& t);
};

}  // namespace game
