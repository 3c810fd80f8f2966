/*
 * Turns an asset name into a file path and, for clips and particle presets, into a parsed object
 * shared through a cache per kind. A lookup goes through the cache, the name check, the file read,
 * the YAML parse and then the parser of its kind, and the first step that fails ends it. Failures
 * come back as a null pointer or an empty path plus text in error, so callers test the result, not
 * the string.
 */
#include "engine/assets/Assets.h"

#include <fmt/format.h>

#include "engine/anim/AnimationClip.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/data/YamlUtil.h"

namespace engine {

bool is_safe_asset_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  // Refused at every position, so "a..b" fails as well as "..".
  if (name.find("..") != std::string_view::npos) return false;
  for (const char ch : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters in the test below; the cast keeps accented names valid.
    const auto c = static_cast<unsigned char>(ch);
    // ':' would name a drive on Windows; control characters have no place in a file name.
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return true;
}

std::filesystem::path Assets::file_path(std::string_view folder, std::string_view name,
                                        std::string_view extension, std::string& error) const {
  if (!is_safe_asset_name(name)) {
    error = fmt::format(
        "\"{}\" is not an asset name (a plain file name without '/', '\\\\', "
        "':', \"..\" or a leading '.')",
        name);
    return {};
  }
  return content_dir_ / folder / (std::string(name) + std::string(extension));
}

namespace {

// Reads content/<folder>/<name>.yaml and hands its document to the parser of its kind. Every
// failure, the parser's own exceptions included, becomes a message naming the file.
template <typename T, typename Parse>
std::shared_ptr<const T> load_yaml_asset(const Assets& assets, std::string_view kind,
                                         std::string_view folder, const std::string& name,
                                         std::string& error, Parse parse) {
  const std::filesystem::path path = assets.file_path(folder, name, ".yaml", error);
  if (path.empty()) {
    error = fmt::format("{} {}", kind, error);
    return nullptr;
  }
  const std::string label = path.lexically_normal().string();
  std::string text;
  std::string why;
  if (!loader::read_text_file(path, text, why)) {
    error = fmt::format("no {} \"{}\" ({}: {})", kind, name, label, why);
    return nullptr;
  }
  YAML::Node root;
  if (!loader::parse_yaml(text, label, root, why)) {
    // why already begins with the label that parse_yaml put there, so the path is not added again
    // as it is in the other messages.
    error = fmt::format("{} \"{}\": {}", kind, name, why);
    return nullptr;
  }
  try {
    std::shared_ptr<const T> parsed = parse(root, name, why);
    if (parsed) return parsed;
    error = fmt::format("{} \"{}\": {}: {}", kind, name, label, why);
  } catch (const std::exception& e) {
    error = fmt::format("{} \"{}\": {}: {}", kind, name, label, e.what());
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> Assets::clip(const std::string& name, std::string& error) {
  // The cache is asked before the name is checked, so an entry from insert_clip is found even
  // under a name file_path would refuse. A hit leaves error untouched.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto clip =
      load_yaml_asset<AnimationClip>(*this, "clip", "clips", name, error, &parse_animation_clip);
  if (clip) clips_.emplace(name, clip);
  return clip;
}

std::shared_ptr<const ParticlePreset> Assets::particles(const std::string& name,
                                                        std::string& error) {
  if (auto it = particles_.find(name); it != particles_.end()) return it->second;
  auto preset = load_yaml_asset<ParticlePreset>(*this, "particle preset", "particles", name, error,
                                                &parse_particle_preset);
  if (preset) particles_.emplace(name, preset);
  return preset;
}

}  // namespace engine
