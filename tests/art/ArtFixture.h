// Small helpers shared by the asset-build tests: sprites whose every pixel says where it came
// from, and a scratch folder that cleans up after itself.
#pragma once

#include <filesystem>
#include <string>

#include "tools/art/src/Atlas.h"
#include "tools/art/src/RgbaImage.h"

namespace art_test {

// An opaque w x h picture whose pixel (x, y) encodes (id, x, y), so a pixel found anywhere in an
// atlas page tells which sprite and which pixel of it it is.
inline art::RgbaImage tagged_image(int id, int w, int h) {
  art::RgbaImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.at(x, y) = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(x),
                        static_cast<std::uint8_t>(y), 255};
    }
  }
  return image;
}

inline art::SpriteSource tagged_sprite(const std::string& name, int id, int w, int h) {
  return {name, tagged_image(id, w, h)};
}

// A fresh, empty folder under the system's temporary folder, removed when the test ends.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("icecream_art_" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace art_test
