/*
 * Turns YAML text into a map from sprite name to settings, stopping at the first fault. load reads
 * the file and hands its text to parse, with the path as label; parse walks the entries and has
 * read_array convert each list before checking its range. The code after each check relies on fail
 * not returning.
 */
#include "tools/art/src/SpriteSettings.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

#include "tools/art/src/ArtError.h"

namespace art {

namespace {

// yaml-cpp counts lines from zero, so 1 is added to match what an editor shows.
std::string where(const std::string& label, const YAML::Node& node) {
  return fmt::format("{}:{}", label, node.Mark().line + 1);
}

template <typename T, std::size_t N>
std::array<T, N> read_array(const YAML::Node& node, const std::string& label,
                            const std::string& what) {
  if (!node.IsSequence() || node.size() != N) {
    fail("{}: {} must be a list of {} numbers", where(label, node), what, N);
  }
  std::array<T, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    // as<T> throws for a word, or for 1.5 when T is int; catching it here lets the message name
    // the setting and its line.
    try {
      out[i] = node[i].as<T>();
    } catch (const YAML::Exception&) {
      fail("{}: {} must be a list of {} numbers", where(label, node), what, N);
    }
  }
  return out;
}

}  // namespace

std::map<std::string, SpriteSettings> SpriteSettings::parse(std::string_view yaml,
                                                            const std::string& label) {
  YAML::Node root;
  try {
    root = YAML::Load(std::string(yaml));
  } catch (const YAML::Exception& e) {
    fail("{}:{}: {}", label, e.mark.line + 1, e.msg);
  }
  std::map<std::string, SpriteSettings> out;
  // An empty document loads as null and means that no sprite has settings, which is not an error.
  if (root.IsNull()) return out;
  if (!root.IsMap()) fail("{}: expected sprite names, each with its settings", label);
  for (const auto& entry : root) {
    const std::string name = entry.first.as<std::string>();
    const YAML::Node& body = entry.second;
    if (!body.IsMap())
      fail("{}: \"{}\" must be a map of pivot and border", where(label, body), name);
    SpriteSettings s;
    for (const auto& field : body) {
      const std::string key = field.first.as<std::string>();
      if (key == "pivot") {
        s.pivot = read_array<float, 2>(field.second, label, "pivot");
        for (float p : s.pivot) {
          // Written as a negated range so that NaN, which compares false with everything, is
          // refused as well.
          if (!(p >= 0.0f && p <= 1.0f)) {
            fail("{}: the pivot of \"{}\" must lie in 0..1 of the sprite",
                 where(label, field.second), name);
          }
        }
      } else if (key == "border") {
        const auto border = read_array<int, 4>(field.second, label, "border");
        for (int b : border) {
          if (b < 0) fail("{}: the border of \"{}\" is negative", where(label, field.second), name);
        }
        s.border = border;
      } else {
        fail("{}: \"{}\" has an unknown setting \"{}\" (pivot or border)",
             where(label, field.first), name, key);
      }
    }
    // emplace keeps the first entry and returns false for a repeated name, so the second one is
    // reported at its own line.
    if (!out.emplace(name, s).second) fail("{}: \"{}\" is named twice", where(label, body), name);
  }
  return out;
}

std::map<std::string, SpriteSettings> SpriteSettings::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail("cannot read {}", file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

}  // namespace art
