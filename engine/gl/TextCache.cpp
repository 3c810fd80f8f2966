/*
 * Renders a text once and hands the same label back for as long as it is asked for every frame.
 * label() looks up a key, gets the font through font(), lets SDL_ttf draw and stores the texture
 * stamped with frame_. end_frame() drops labels with an older stamp and then advances frame_, so
 * it is called once a frame, after the drawing. Making and dropping labels needs a current GL
 * context.
 */
#include "engine/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/gl/RgbaImage.h"

namespace engine::gl {

std::unique_ptr<TextCache> TextCache::create(std::filesystem::path fonts_dir, std::string& error) {
  // No TextCache exists yet, so no destructor calls TTF_Quit() for this failed start.
  if (TTF_Init() != 0) {
    error = fmt::format("cannot start SDL_ttf: {}", TTF_GetError());
    return nullptr;
  }
  return std::unique_ptr<TextCache>(new TextCache(std::move(fonts_dir)));
}

TextCache::~TextCache() {
  labels_.clear();
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TextCache::font(const std::string& name, int size_px) {
  const std::string& file_name = name.empty() ? std::string(kDefaultFont) : name;
  const auto key = std::make_pair(file_name, size_px);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (missing_fonts_.contains(file_name)) return nullptr;

  const std::filesystem::path path = fonts_dir_ / (file_name + ".ttf");
  TTF_Font* opened = nullptr;
  if (!is_safe_asset_name(file_name)) {
    log_warning("RENDER: font \"{}\" is not a font name", file_name);
  } else if (!(opened = TTF_OpenFont(path.string().c_str(), size_px))) {
    log_warning("RENDER: font \"{}\" is missing ({})", file_name, TTF_GetError());
  }
  if (!opened) {
    // Remembered by name without the size, so sizes not opened yet are not tried either.
    missing_fonts_.insert(file_name);
    return nullptr;
  }
  fonts_[key] = opened;
  return opened;
}

const TextLabel* TextCache::label(const std::string& font_name, int size_px, int wrap_px,
                                  LineAlignment lines, const std::string& text) {
  if (text.empty() || size_px <= 0) return nullptr;
  // The separators keep the numbers apart: size 12 with wrap 3 and size 1 with wrap 23 would
  // otherwise both read 123.
  const std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}", font_name, size_px, wrap_px,
                                      static_cast<int>(lines), text);
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.last_used_frame = frame_;
    return &it->second;
  }
  TTF_Font* f = font(font_name, size_px);
  if (!f) return nullptr;

  // Alignment is a setting of the font, which labels of the same name and size share, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(f, lines == LineAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : lines == LineAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap_px));
  if (!rendered) {
    // Whitespace alone renders nothing, which is fine; anything else is worth a line.
    if (text.find_first_not_of(" \t\n") != std::string::npos) {
      log_warning("RENDER: cannot render text \"{}\": {}", text, TTF_GetError());
    }
    return nullptr;
  }
  RgbaImage image;
  std::string error;
  const bool copied = RgbaImage::from_surface(rendered, image, error);
  SDL_FreeSurface(rendered);
  if (!copied) {
    log_warning("RENDER: cannot render text \"{}\": {}", text, error);
    return nullptr;
  }

  TextLabel made;
  made.texture = Texture::create(image.width(), image.height(), image.bytes().data());
  made.width_px = image.width();
  made.height_px = image.height();
  made.last_used_frame = frame_;
  // Map elements stay put when others are added, so the pointer holds until end_frame() drops the
  // label.
  return &(labels_[key] = std::move(made));
}

void TextCache::end_frame() {
  // A label last used in frame 7 survives the call that ends frame 7 and goes at the end of frame
  // 8.
  std::erase_if(labels_,
                [this](const auto& entry) { return entry.second.last_used_frame < frame_; });
  ++frame_;
}

}  // namespace engine::gl
