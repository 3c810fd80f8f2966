// The photo album: the last photos of the ice creams made, kept as PNG files in the player's own
// pictures folder, under a folder named after the game:
//
//   <pictures>/Ice Cream Maker/photo-000001.png, photo-000002.png, ...
//
// The album is those files, numbered in the order they were taken (the number comes from the
// stored preference "album.next"), so it survives restarts with no index to get out of step;
// after each photo only the newest kLimit stay (the oldest go).
//
// Where <pictures> is, on the desktop: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else $HOME/Pictures. Those only
// choose the base folder, which must be an absolute path: every name under it is the game's own,
// the game's folder is never a link (one planted there is refused, not followed), and only
// regular files named like a photo are listed or removed. The host (or a test) may put the album
// somewhere else with set_folder: headless runs and screenshot runs keep it beside their other
// files, away from the player's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

class PhotoAlbum {
 public:
  // Photos kept.
  static constexpr int kLimit = 24;
  // The folder under the pictures folder.
  static constexpr const char* kFolderName = "Ice Cream Maker";
  // Stored preference: the number of the next photo.
  static constexpr const char* kNextKey = "album.next";

  // The album's folder from now on (host, tests); an empty path goes back to the pictures folder.
  static void set_folder(std::filesystem::path folder);
  // The album's folder: the one set, else <pictures>/Ice Cream Maker; nothing when no pictures
  // folder can be found.
  static std::optional<std::filesystem::path> folder();

  // The album's photos, newest first: at most the newest kLimit (more are there only between a
  // photo being added and keep_newest).
  static std::vector<std::filesystem::path> photos();
  // Makes the folder when missing and names the next photo in it (the number is stored at
  // once, so a photo that fails leaves a gap, never a clash). Nothing, with `why`, when the
  // folder cannot be made or is not a plain folder.
  static std::optional<std::filesystem::path> next_photo(engine::Runtime& runtime,
                                                         std::string& why);
  // After a photo is added: removes all but the newest kLimit.
  static void keep_newest();

  // The base folder the environment names (above); exposed for the tests.
  static std::optional<std::filesystem::path> pictures_folder();
};

}  // namespace game
