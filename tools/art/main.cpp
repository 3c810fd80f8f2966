// art_tool: the asset build's picture steps, run by tools/art/CMakeLists.txt.
//
//   art_tool variants --template T.template.svg --palette T.palette.yaml --out DIR
//       writes one SVG per colour variant into DIR
//   art_tool pack [--sprites sprites.yaml] [--content DIR] --out DIR [--max-page PX] INPUT...
//       packs the PNGs (each INPUT a .png, or a folder searched for them) into DIR/atlas.yaml
//       and DIR/atlas_<n>.png; with --content (the content folder), the sprites each scene of
//       its build order first names get pages of their own, in build order
//
// Exit status 0 on success, 1 for bad input (one tagged line says what to fix), 2 for a bad
// command line.
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/art/src/ArtError.h"
#include "tools/art/src/Atlas.h"
#include "tools/art/src/SceneUse.h"
#include "tools/art/src/VariantFamily.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: art_tool variants --template FILE --palette FILE --out DIR\n"
    "       art_tool pack [--sprites FILE] [--content DIR] --out DIR [--max-page PX] INPUT...";

struct CommandLine {
  std::map<std::string, std::string> options;  // --name value
  std::vector<std::string> inputs;             // everything else
};

// The words after the command word; nothing when an option has no value.
std::optional<CommandLine> read_command_line(int argc, char** argv) {
  CommandLine line;
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("--", 0) != 0) {
      line.inputs.push_back(word);
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    line.options[word.substr(2)] = argv[++i];
  }
  return line;
}

// Every PNG the inputs name: files as given, folders searched recursively.
std::vector<fs::path> input_pngs(const std::vector<std::string>& inputs) {
  std::vector<fs::path> files;
  for (const std::string& input : inputs) {
    const fs::path p = input;
    if (fs::is_directory(p)) {
      for (const auto& entry : fs::recursive_directory_iterator(p)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
          files.push_back(entry.path());
        }
      }
    } else if (fs::is_regular_file(p)) {
      files.push_back(p);
    } else {
      art::fail("no such PNG or folder: {}", input);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

int run_variants(const CommandLine& line) {
  const auto& o = line.options;
  if (!o.count("template") || !o.count("palette") || !o.count("out") || !line.inputs.empty()) {
    engine::log_error("{}", kUsage);
    return 2;
  }
  const auto names =
      art::VariantFamily::write_family(o.at("template"), o.at("palette"), o.at("out"));
  engine::log_debug("ART: {} variants from {}", names.size(), o.at("template"));
  return 0;
}

int run_pack(const CommandLine& line) {
  const auto& o = line.options;
  if (!o.count("out")) {
    engine::log_error("{}", kUsage);
    return 2;
  }
  art::AtlasOptions options;
  if (o.count("max-page")) options.max_page_px = std::stoi(o.at("max-page"));

  std::map<std::string, art::SpriteSettings> settings;
  if (o.count("sprites")) settings = art::SpriteSettings::load(o.at("sprites"));

  std::vector<art::SpriteSource> sprites;
  std::set<std::string> names;
  for (const fs::path& file : input_pngs(line.inputs)) {
    sprites.push_back({file.stem().string(), art::RgbaImage::load_png(file)});
    names.insert(sprites.back().name);
  }
  art::SpriteGroups groups;
  if (o.count("content")) groups = art::first_scene_use(o.at("content"), names);
  const art::Atlas atlas = art::Atlas::build(std::move(sprites), settings, options, groups);
  atlas.write(o.at("out"));
  engine::log_debug("ATLAS: {} sprites on {} pages", atlas.sprites().size(), atlas.pages().size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    engine::log_error("{}", kUsage);
    return 2;
  }
  const std::string command = argv[1];
  const auto line = read_command_line(argc, argv);
  if (!line || (command != "variants" && command != "pack")) {
    engine::log_error("{}", kUsage);
    return 2;
  }
  IMG_Init(IMG_INIT_PNG);
  int status = 0;
  try {
    status = command == "variants" ? run_variants(*line) : run_pack(*line);
  } catch (const art::ArtError& e) {
    engine::log_error("{}: {}", command == "variants" ? "ART" : "ATLAS", e.what());
    status = 1;
  } catch (const std::exception& e) {
    engine::log_error("{}: {}", command == "variants" ? "ART" : "ATLAS", e.what());
    status = 1;
  }
  IMG_Quit();
  return status;
}
