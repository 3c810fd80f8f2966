// What content/art/sprites.yaml says about a sprite beyond its pixels: its pivot and, for UI
// images drawn nine-sliced, its border. Sprites it does not name keep the defaults.
//
//   demo_table: {pivot: [0.5, 0.8]}           # 0..1 of the sprite, (0, 0) its bottom left
//   demo_button: {border: [48, 48, 48, 48]}   # pixels: left, right, top, bottom
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace art {

struct SpriteSettings {
  std::array<float, 2> pivot{0.5f, 0.5f};
  // Left, right, top, bottom in pixels; none for a sprite that is never sliced.
  std::optional<std::array<int, 4>> border;

  // Parses sprites.yaml text; `label` names the file in messages. Throws ArtError with the line
  // of the fault (an unknown key, a pivot outside 0..1, a negative border).
  static std::map<std::string, SpriteSettings> parse(std::string_view yaml,
                                                     const std::string& label);
  // Reads and parses a sprites.yaml file. Throws ArtError.
  static std::map<std::string, SpriteSettings> load(const std::filesystem::path& file);
};

}  // namespace art
