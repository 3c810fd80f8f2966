// Preferences kept in a small YAML file (a map of quoted keys to integers) in the user's data
// folder. The host passes the path in (on desktop and Android, from SDL_GetPrefPath).
//
// Every change rewrites the whole file atomically (see write_file_atomically), so killing the
// game at any moment leaves the previous or the new values, never a damaged file. Keys are UTF-8;
// bytes that are not valid UTF-8 are stored as U+FFFD.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/Preferences.h"

namespace engine {

// The file's text for these values, and back: nothing, with the reason, for a damaged text.
// Whatever parse_preferences accepts, format_preferences writes so that it reads back the same.
std::string format_preferences(const Preferences::Values& values);
std::optional<Preferences::Values> parse_preferences(std::string_view text, std::string& problem);

class FilePreferences : public Preferences {
 public:
  // Reads the file now. A missing file is a fresh install and reads as empty; a damaged or
  // unreadable one reads as empty with one warning, and the next change replaces it. A
  // temporary left by a killed write is removed.
  explicit FilePreferences(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

 protected:
  // A failed write is logged once (until a write succeeds again); the values stay in memory.
  void store(const Values& values) override;

 private:
  std::filesystem::path path_;
  bool write_failing_ = false;
};

}  // namespace engine
