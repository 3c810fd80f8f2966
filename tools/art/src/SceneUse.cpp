#include "tools/art/src/SceneUse.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tools/art/src/ArtError.h"

namespace art {

namespace {

namespace fs = std::filesystem;

// Every text value in the document, map keys left out (they are field names).
void collect_text(const YAML::Node& node, std::vector<std::string>& out) {
  if (node.IsScalar()) {
    out.push_back(node.Scalar());
  } else if (node.IsMap()) {
    for (const auto& entry : node) collect_text(entry.second, out);
  } else if (node.IsSequence()) {
    for (const auto& item : node) collect_text(item, out);
  }
}

// The text values of a YAML file; none when it cannot be read or parsed.
std::vector<std::string> text_of(const fs::path& file) {
  std::vector<std::string> out;
  try {
    collect_text(YAML::LoadFile(file.string()), out);
  } catch (const YAML::Exception&) {
    out.clear();
  }
  return out;
}

// The shared files a scene can name, by file name without ".yaml". One name may be, say, both a
// clip and a particle preset: each is followed.
std::map<std::string, std::vector<fs::path>> shared_files(const fs::path& content_dir) {
  std::map<std::string, std::vector<fs::path>> out;
  for (const char* folder : {"scenes/fragments", "scenes/templates", "particles", "clips"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(content_dir / folder, ec)) {
      if (entry.path().extension() == ".yaml" && entry.is_regular_file()) {
        out[entry.path().stem().string()].push_back(entry.path());
      }
    }
  }
  for (auto& [name, files] : out) std::sort(files.begin(), files.end());
  return out;
}

}  // namespace

SpriteGroups first_scene_use(const fs::path& content_dir,
                             const std::set<std::string>& sprite_names) {
  const fs::path game_file = content_dir / "game.yaml";
  YAML::Node order;
  try {
    order = YAML::LoadFile(game_file.string())["build_order"];
  } catch (const YAML::Exception& e) {
    fail("cannot read the build order from {}: {}", game_file.string(), e.what());
  }
  if (!order || !order.IsSequence()) {
    fail("{} has no build_order list: the atlas is grouped by the scenes in it",
         game_file.string());
  }

  const auto shared = shared_files(content_dir);
  std::map<fs::path, std::vector<std::string>> read;  // Toolkit and the like, read once
  SpriteGroups first_use;
  for (std::size_t index = 0; index < order.size(); ++index) {
    if (!order[index].IsScalar()) continue;
    std::vector<fs::path> to_read{content_dir / "scenes" / (order[index].Scalar() + ".yaml")};
    std::set<fs::path> seen;
    while (!to_read.empty()) {
      const fs::path file = to_read.back();
      to_read.pop_back();
      if (!seen.insert(file).second) continue;
      auto it = read.find(file);
      if (it == read.end()) it = read.emplace(file, text_of(file)).first;
      for (const std::string& text : it->second) {
        if (sprite_names.count(text)) {
          first_use.emplace(text, static_cast<int>(index));  // the earliest scene keeps it
        } else if (const auto named = shared.find(text); named != shared.end()) {
          to_read.insert(to_read.end(), named->second.begin(), named->second.end());
        }
      }
    }
  }
  return first_use;
}

}  // namespace art
