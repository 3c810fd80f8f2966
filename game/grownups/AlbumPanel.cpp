/*
 * Fills a fixed grid of thumbnails from the photo files each time the album opens, and shows one
 * of them large on request. Open does all the loading; ShowPhoto only reuses the sprite name a
 * thumbnail already holds, so it relies on an earlier Open.
 */
#include "game/grownups/AlbumPanel.h"

#include <filesystem>
#include <vector>

#include "engine/render/Photos.h"
#include "engine/runtime/Runtime.h"
#include "game/grownups/PhotoAlbum.h"

namespace game {

std::string AlbumPanel::sprite_for(const std::string& file_name) {
  // Only the stem counts: "a.png" becomes "album_a", and files differing just in extension would
  // share that name.
  return "album_" + std::filesystem::path(file_name).stem().string();
}

void AlbumPanel::Open() {
  const std::vector<std::filesystem::path> photos = PhotoAlbum::photos();
  for (int i = 0; i < Thumbs.size(); ++i) {
    engine::Image& thumb = *Thumbs[i];
    // With 2 photos, thumbs 0 and 1 show and the rest hide; photos beyond the last thumb are left
    // out.
    const bool used = i < static_cast<int>(photos.size());
    thumb.object().set_active(used);
    if (!used) continue;
    const std::string sprite = sprite_for(photos[static_cast<std::size_t>(i)].filename().string());
    // The file may be new or changed since it was last shown: the renderer loads it again.
    runtime().photos().request_picture(sprite, photos[static_cast<std::size_t>(i)]);
    thumb.sprite = {sprite};
  }
  Empty->set_active(photos.empty());
  // Close leaves LargeView as it was, so it is reset here to start on the grid.
  LargeView->set_active(false);
  Panel->set_active(true);
}

void AlbumPanel::Close() {
  Panel->set_active(false);
}

void AlbumPanel::ShowPhoto(int Select) {
  engine::Image& thumb = *Thumbs[Select];
  if (!thumb.object().active_self()) return;
  Large->sprite = thumb.sprite;
  LargeView->set_active(true);
}

void AlbumPanel::CloseLarge() {
  LargeView->set_active(false);
}

void AlbumPanel::describe(engine::TypeBuilder<AlbumPanel>& t) {
  t.field("Panel", &AlbumPanel::Panel);
  t.field("Thumbs", &AlbumPanel::Thumbs);
  t.field("Empty", &AlbumPanel::Empty);
  t.field("LargeView", &AlbumPanel::LargeView);
  t.field("Large", &AlbumPanel::Large);
  t.op("Open", &AlbumPanel::Open);
  t.op("Close", &AlbumPanel::Close);
  t.op("ShowPhoto", &AlbumPanel::ShowPhoto);
  t.op("CloseLarge", &AlbumPanel::CloseLarge);
}

}  // namespace game
