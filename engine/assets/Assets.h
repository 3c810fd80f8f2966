// The asset catalogue: finds data files in the content folder by asset name and keeps what it
// has loaded. Clips (content/clips/<name>.yaml) and particle presets
// (content/particles/<name>.yaml) are parsed here and shared by everything that names them;
// sprites and sounds are looked up by their backends through file_path().
//
// An asset name is a plain file name without its extension ("pour", "Sparkle 2"): never a path.
// Names with "..", '/', '\\', ':', control characters or a leading '.' are refused, so no name
// in a scene file can reach outside the content folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct AnimationClip;
struct ParticlePreset;

// True for a name that is safe to turn into a file name inside the content folder.
bool is_safe_asset_name(std::string_view name);

class Assets {
 public:
  // The content folder the game was built with.
  Assets() : Assets(default_content_dir()) {}
  explicit Assets(std::filesystem::path content_dir) : content_dir_(std::move(content_dir)) {}

  const std::filesystem::path& content_dir() const { return content_dir_; }
  // Where the asset build put what it made from content/art and the sound recipes: the sprite
  // atlas (atlas/), sounds (sounds/<name>.ogg) and fonts (fonts/).
  const std::filesystem::path& built_dir() const { return built_dir_; }
  void set_built_dir(std::filesystem::path dir) { built_dir_ = std::move(dir); }
  // The asset build's output named at build time (ICECREAM_ASSET_DIR), else "assets".
  static std::filesystem::path default_built_dir() {
#ifdef ICECREAM_ASSET_DIR
    return ICECREAM_ASSET_DIR;
#else
    return "assets";
#endif
  }
  // The content folder named at build time (ICECREAM_CONTENT_DIR), else "content".
  static std::filesystem::path default_content_dir() {
#ifdef ICECREAM_CONTENT_DIR
    return ICECREAM_CONTENT_DIR;
#else
    return "content";
#endif
  }

  // content/<folder>/<name><extension> ("clips", "pour", ".yaml"). An empty path and a message
  // when the name is not a safe asset name. Whether the file exists is not checked.
  std::filesystem::path file_path(std::string_view folder, std::string_view name,
                                  std::string_view extension, std::string& error) const;

  // The clip of this name, loaded on first use and cached. Null and a message naming the
  // clip and the file when it is missing or malformed (a failure is not cached).
  std::shared_ptr<const AnimationClip> clip(const std::string& name, std::string& error);
  // The particle preset of this name, like clip().
  std::shared_ptr<const ParticlePreset> particles(const std::string& name, std::string& error);

  // Puts an already-built clip or preset in the cache under a name (tests, generated data).
  void insert_clip(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    clips_[name] = std::move(clip);
  }
  void insert_particles(const std::string& name, std::shared_ptr<const ParticlePreset> preset) {
    particles_[name] = std::move(preset);
  }
  // Forgets everything loaded; the next use reads the files again.
  void clear() {
    clips_.clear();
    particles_.clear();
  }

 private:
  std::filesystem::path content_dir_;
  std::filesystem::path built_dir_ = default_built_dir();
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const ParticlePreset>, std::less<>> particles_;
};

}  // namespace engine
