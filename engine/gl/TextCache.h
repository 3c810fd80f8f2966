// Text labels rendered with SDL2_ttf into textures, kept while they are drawn: a label that is
// drawn every frame is rendered once, and one that changes (or stops being drawn) is dropped at
// the end of the frame. Glyphs are rendered white; the vertex colour tints them.
//
// Fonts are built_dir/fonts/<name>.ttf, the default "Comfortaa-Bold". A font that cannot be
// opened is logged once and its labels draw nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/gl/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

// How the lines of a label line up with each other.
enum class LineAlignment { Left, Centre, Right };

struct TextLabel {
  Texture texture;
  // The texture's size in pixels: the label's when drawn one texel to a pixel.
  int width_px = 0;
  int height_px = 0;
  std::int64_t last_used_frame = 0;
};

class TextCache {
 public:
  static constexpr const char* kDefaultFont = "Comfortaa-Bold";

  // Starts SDL_ttf (counted, so several caches can share it).
  static std::unique_ptr<TextCache> create(std::filesystem::path fonts_dir, std::string& error);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label for a text in a font (empty: the default) at a size in pixels, wrapped at
  // wrap_px (0: only at line breaks). Rendered on first use. Null when there is nothing to draw
  // or the font is missing.
  const TextLabel* label(const std::string& font, int size_px, int wrap_px, LineAlignment lines,
                         const std::string& text);
  // Drops the labels that were not asked for since the last call.
  void end_frame();

 private:
  explicit TextCache(std::filesystem::path fonts_dir) : fonts_dir_(std::move(fonts_dir)) {}
  TTF_Font* font(const std::string& name, int size_px);

  std::filesystem::path fonts_dir_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::unordered_set<std::string> missing_fonts_;
  std::unordered_map<std::string, TextLabel> labels_;
  std::int64_t frame_ = 0;
};

}  // namespace engine::gl
