/*
 * Works out where the album lives, names the next photo, lists the photos and trims the old ones.
 * No list of photos is held in memory: photos, next_photo and keep_newest each read the directory
 * again through numbered_photos, whose newest-first order they rely on. The folder comes from
 * set_folder if one was given, otherwise from the environment. The caller asks next_photo for a
 * path, writes the file itself, then calls keep_newest.
 */
#include "game/grownups/PhotoAlbum.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Built on first use, so set_folder works however early it is called. No value means the
// environment decides.
std::optional<fs::path>& folder_set() {
  static std::optional<fs::path> kept;
  return kept;
}

// Empty and relative paths both count as not set, which lets callers fall through to their next
// source. Normalising is done on the text alone: "/home/a/../b" becomes "/home/b" without touching
// the disk.
std::optional<fs::path> absolute_folder(std::string_view text) {
  if (text.empty()) return std::nullopt;
  fs::path path(text);
  if (!path.is_absolute()) return std::nullopt;
  return path.lexically_normal();
}

// An unset variable reads as empty, because building a std::string from a null pointer is
// undefined.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from a user-dirs.dirs file: "$HOME" at the start is the
// only substitution the format has.
std::optional<fs::path> from_user_dirs(const fs::path& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (!line.starts_with(kKey)) continue;
    std::string value = line.substr(kKey.size());
    // The size check keeps a lone quote from passing as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with("$HOME")) {
      if (home.empty()) return std::nullopt;
      // With home "/home/kid", the value "$HOME/Pictures" loses its first five characters and
      // becomes "/home/kid/Pictures".
      value = home + value.substr(5);
    }
    // The first line with the key decides: if its path is not absolute the result is nothing, and
    // later lines are not tried.
    return absolute_folder(value);
  }
  return std::nullopt;
}

// The number of a file named photo-NNNNNN.png; nothing for any other name.
std::optional<int> photo_number(const fs::path& file) {
  const std::string name = file.filename().string();
  constexpr std::string_view kPrefix = "photo-";
  constexpr std::string_view kSuffix = ".png";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  const std::string digits =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  // Nine digits reach at most 999999999, which fits a 32-bit int, so stoi cannot throw. The digit
  // test also refuses a sign or a space, which stoi would accept.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

// The album's photos with their numbers, newest first: regular files only (a link is skipped).
std::vector<std::pair<int, fs::path>> numbered_photos() {
  std::vector<std::pair<int, fs::path>> out;
  const std::optional<fs::path> dir = PhotoAlbum::folder();
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link to a folder is not a directory here and
  // gives an empty list.
  if (!dir || !fs::is_directory(fs::symlink_status(*dir, ec))) return out;
  for (const fs::directory_entry& entry : fs::directory_iterator(*dir, ec)) {
    const std::optional<int> number = photo_number(entry.path());
    if (number && entry.is_regular_file(ec) && !entry.is_symlink(ec)) {
      out.emplace_back(*number, entry.path());
    }
  }
  // Directory order is unspecified, so this sort is what makes front() the highest number and puts
  // the oldest photos at the end.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return out;
}

}  // namespace

void PhotoAlbum::set_folder(fs::path folder) {
  if (folder.empty()) {
    folder_set().reset();
  } else {
    folder_set() = std::move(folder);
  }
}

std::optional<fs::path> PhotoAlbum::pictures_folder() {
  if (auto dir = absolute_folder(env("XDG_PICTURES_DIR"))) return dir;
  const std::string home = env("HOME");
  const std::optional<fs::path> config = absolute_folder(env("XDG_CONFIG_HOME"));
  const std::optional<fs::path> user_dirs =
      config ? std::optional<fs::path>(*config / "user-dirs.dirs")
             : (absolute_folder(home)
                    ? std::optional<fs::path>(fs::path(home) / ".config" / "user-dirs.dirs")
                    : std::nullopt);
  if (user_dirs) {
    if (auto dir = from_user_dirs(*user_dirs, home)) return dir;
  }
  if (auto dir = absolute_folder(home)) return *dir / "Pictures";
  return std::nullopt;
}

std::optional<fs::path> PhotoAlbum::folder() {
  if (folder_set()) return folder_set();
  if (auto base = pictures_folder()) return *base / kFolderName;
  return std::nullopt;
}

std::vector<fs::path> PhotoAlbum::photos() {
  std::vector<fs::path> out;
  // Only the newest kLimit, also when a photo was added and the oldest not yet removed (a kill
  // between the two): the album shows the list before that photo or the one after it.
  for (auto& [number, path] : numbered_photos()) {
    if (out.size() == static_cast<std::size_t>(kLimit)) break;
    out.push_back(std::move(path));
  }
  return out;
}

std::optional<fs::path> PhotoAlbum::next_photo(engine::Runtime& runtime, std::string& why) {
  const std::optional<fs::path> dir = folder();
  if (!dir) {
    why = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(*dir, ec);
  // Tested before existence, so that a link whose target is gone is refused too, not taken for a
  // missing folder.
  if (fs::is_symlink(status)) {
    why = dir->string() + " is a link, not the game's own folder";
    return std::nullopt;
  }
  if (!fs::exists(status)) {
    fs::create_directories(*dir, ec);
    if (ec) {
      why = "cannot make " + dir->string() + ": " + ec.message();
      return std::nullopt;
    }
  } else if (!fs::is_directory(status)) {
    why = dir->string() + " is not a folder";
    return std::nullopt;
  }
  // The next number: the stored one, but never at or below a photo already there (a store that
  // was reset must not overwrite the album).
  engine::Preferences& prefs = runtime.prefs();
  int number = std::max(prefs.get_int(kNextKey, 1), 1);
  const auto existing = numbered_photos();
  // If the store was reset to 1 and the newest photo is 30, the next number is 31.
  if (!existing.empty()) number = std::max(number, existing.front().first + 1);
  prefs.set_int(kNextKey, number + 1);
  char name[32];
  // Six digits is a minimum width: 7 gives photo-000007.png and 1234567 gives photo-1234567.png,
  // which photo_number still reads.
  std::snprintf(name, sizeof name, "photo-%06d.png", number);
  return *dir / name;
}

void PhotoAlbum::keep_newest() {
  const auto existing = numbered_photos();
  std::error_code ec;
  // With 26 photos, indexes 24 and 25 go, the two lowest numbers. A file that cannot be removed is
  // logged and passed over, and the next call finds it again.
  for (std::size_t i = kLimit; i < existing.size(); ++i) {
    fs::remove(existing[i].second, ec);
    if (ec)
      engine::log_warning("PHOTO: cannot remove {}: {}", existing[i].second.string(), ec.message());
  }
}

}  // namespace game
