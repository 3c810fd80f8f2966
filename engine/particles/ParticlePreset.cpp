/*
 * Builds a ParticlePreset from a YAML map. Keys are read one by one over the struct's defaults, so
 * an absent key leaves its default standing. Values are checked as they are read, and rules that
 * span several keys are checked once those keys are in. PresetParser does the reading inside
 * parse_or_report, which hands a failure back as null and a message. Emitters later call
 * FloatRange::pick to draw from the ranges stored here.
 */
#include "engine/particles/ParticlePreset.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <limits>
#include <tuple>
#include <utility>

#include "engine/anim/DataFields.h"
#include "engine/core/Random.h"

namespace engine {

// The ends may be equal: read_range stores a single number that way.
float FloatRange::pick() const {
  return random_range(min, max);
}

namespace {

using namespace data;

// The largest finite float, passed where a field has a floor of 0 but no ceiling of its own.
constexpr float kNoLimit = std::numeric_limits<float>::max();
// Anything shorter is a slip in the data, and would make one frame run thousands of cycles.
constexpr float kShortestSec = 0.001f;

// Holds the preset while it is filled in. One parser serves one parse, because parse moves the
// preset out at the end.
class PresetParser {
 public:
  explicit PresetParser(const std::string& name) { preset_.name = name; }

  ParticlePreset parse(const YAML::Node& root) {
    // Names every key read below; a new key has to be added here as well as read.
    expect_map(root, "",
               {"sprite", "burst", "rate", "duration", "loop", "lifetime", "speed", "direction",
                "spread", "gravity", "size", "color", "alpha", "max_particles"});
    if (root["sprite"]) preset_.sprite.name = read_name(root["sprite"], "sprite");
    if (root["burst"]) {
      preset_.burst = read_int(root["burst"], "burst");
      if (preset_.burst < 0) fail_at(root["burst"], "burst", "must not be below 0");
    }
    if (root["rate"]) preset_.rate_per_sec = read_float(root["rate"], "rate", 0.0f, kNoLimit);
    // Tests the values, not the presence of the keys: both default to 0, so leaving both out fails
    // just as writing two zeros does, while a burst of 0 with a rate of 5 passes.
    if (preset_.burst == 0 && preset_.rate_per_sec == 0.0f) {
      fail_at(root, "", "emits nothing: give a burst or a rate above 0");
    }
    if (root["duration"]) {
      preset_.duration_sec = read_float(root["duration"], "duration");
      if (preset_.duration_sec < kShortestSec) {
        fail_at(root["duration"], "duration",
                fmt::format("must be at least {} seconds", kShortestSec));
      }
    }
    if (root["loop"]) preset_.loop = read_bool(root["loop"], "loop");
    if (root["lifetime"]) {
      preset_.lifetime_sec = read_range(root["lifetime"], "lifetime");
      // Checking min is enough, since read_range has made sure max is not below it. A range of [0,
      // 1] gets through read_range and is refused here.
      if (preset_.lifetime_sec.min <= 0.0f) {
        fail_at(root["lifetime"], "lifetime", "particles must live longer than 0 seconds");
      }
    }
    if (root["speed"]) preset_.speed = read_range(root["speed"], "speed");
    if (root["direction"]) preset_.direction_deg = read_float(root["direction"], "direction");
    if (root["spread"]) preset_.spread_deg = read_float(root["spread"], "spread", 0.0f, 360.0f);
    if (root["gravity"]) preset_.gravity = read_gravity(root["gravity"]);
    if (root["size"]) read_size(root["size"]);
    if (root["color"]) read_colors(root["color"]);
    // Applies without a colour key too: it then scales the alpha of the default colours.
    if (root["alpha"]) read_alpha(root["alpha"]);
    if (root["max_particles"]) {
      preset_.max_particles = read_int(root["max_particles"], "max_particles");
      if (preset_.max_particles < 1) {
        fail_at(root["max_particles"], "max_particles", "must be at least 1");
      }
    }
    // The preset is a member, not a local, so without the move it would be copied.
    return std::move(preset_);
  }

 private:
  // A number, or [min, max]; never below 0.
  FloatRange read_range(const YAML::Node& node, const std::string& path) {
    if (node.IsSequence()) {
      if (node.size() != 2) fail_at(node, path, "expected a number or [min, max]");
      FloatRange r{read_float(node[0], field_path(path, 0), 0.0f, kNoLimit),
                   read_float(node[1], field_path(path, 1), 0.0f, kNoLimit)};
      // Equal ends are allowed; [3, 2] is refused, not swapped.
      if (r.min > r.max) {
        fail_at(node, path, fmt::format("min {} is above max {}", r.min, r.max));
      }
      return r;
    }
    const float v = read_float(node, path, 0.0f, kNoLimit);
    return {v, v};
  }

  // A single number counts downwards, so 4 becomes {0, -4} and a negative number pushes up. A list
  // keeps its signs as written: [0, 4] pulls up. Its z is dropped.
  Vec2 read_gravity(const YAML::Node& node) {
    if (node.IsSequence()) return read_vec3(node, "gravity", 0.0f).xy();
    return {0.0f, -read_float(node, "gravity")};
  }

  // Either one value for the whole life, or {start, end}; read_one reads a value at a path.
  template <typename V, typename ReadOne>
  std::pair<V, V> read_over_life(const YAML::Node& node, const std::string& path,
                                 ReadOne read_one) {
    // Anything but a map is one value, including a colour written as a list, and serves as both
    // start and end. A map must give both ends.
    if (!node.IsMap()) {
      const V v = read_one(node, path);
      return {v, v};
    }
    expect_map(node, path, {"start", "end"});
    return {read_one(required(node, "start", path), field_path(path, "start")),
            read_one(required(node, "end", path), field_path(path, "end"))};
  }

  void read_size(const YAML::Node& node) {
    std::tie(preset_.start_size, preset_.end_size) = read_over_life<float>(
        node, "size",
        [](const YAML::Node& n, const std::string& p) { return read_float(n, p, 0.0f, kNoLimit); });
  }

  // Read before alpha, which multiplies into the colours' own alpha.
  void read_colors(const YAML::Node& node) {
    std::tie(preset_.start_color, preset_.end_color) = read_over_life<Color>(
        node, "color", [](const YAML::Node& n, const std::string& p) { return read_color(n, p); });
  }

  // With a colour alpha of 0.5 and an alpha track from 1 to 0, the stored alphas are 0.5 and 0.
  void read_alpha(const YAML::Node& node) {
    const auto [start, end] = read_over_life<float>(
        node, "alpha",
        [](const YAML::Node& n, const std::string& p) { return read_float(n, p, 0.0f, 1.0f); });
    preset_.start_color.a *= start;
    preset_.end_color.a *= end;
  }

  ParticlePreset preset_;
};

}  // namespace

std::shared_ptr<const ParticlePreset> parse_particle_preset(const YAML::Node& node,
                                                            const std::string& name,
                                                            std::string& error) {
  return data::parse_or_report<ParticlePreset>([&] { return PresetParser(name).parse(node); }, error);
}

}  // namespace engine
