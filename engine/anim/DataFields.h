// Reading the fields of the small data files the engine keeps in YAML (animation clips, particle
// presets), strictly and with messages that say where and which field:
//
//   line 7, column 15: tracks.position[1].time: 1.5 is past the clip's length (1.2 s)
//
// The asset catalogue puts the file's name in front. Every read raises a DataError on a value
// that does not fit; the parse functions catch it at their top and hand the message back.
// Scalars are read with the scene loader's strict rules (loader/YamlUtil.h).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"

namespace YAML {
class Node;
}

namespace engine::data {

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

// Raises a DataError naming the node's place in the file and the field path.
[[noreturn]] void fail_at(const YAML::Node& at, std::string_view path, std::string_view message);

// The node must be a map, and every key in it one of `allowed` (misspellings are caught here).
void expect_map(const YAML::Node& node, std::string_view path,
                std::initializer_list<std::string_view> allowed);
// The node must be a list.
void expect_list(const YAML::Node& node, std::string_view path);
// The value under a key of a map; a missing key is an error at the map.
YAML::Node required(const YAML::Node& map, std::string_view key, std::string_view path);

float read_float(const YAML::Node& node, std::string_view path);
// A number within [min, max].
float read_float(const YAML::Node& node, std::string_view path, float min, float max);
int read_int(const YAML::Node& node, std::string_view path);
bool read_bool(const YAML::Node& node, std::string_view path);
// A non-empty string.
std::string read_name(const YAML::Node& node, std::string_view path);
// A list of 2 or 3 numbers; z is `z_default` when only x and y are given.
Vec3 read_vec3(const YAML::Node& node, std::string_view path, float z_default);
// [r, g, b] or [r, g, b, a] with channels 0..1, or "#rrggbb" / "#rrggbbaa".
Color read_color(const YAML::Node& node, std::string_view path);

// "tracks" + "position" -> "tracks.position"; an empty parent gives the key alone.
std::string field_path(std::string_view parent, std::string_view key);
// "keys" + 2 -> "keys[2]".
std::string field_path(std::string_view parent, std::size_t index);

// Runs a whole-file parser and hands back its result, or null with the message of the data error
// (or YAML error) that stopped it.
template <typename T, typename Parse>
std::shared_ptr<const T> parse_or_report(Parse&& parse, std::string& error) {
  try {
    return std::make_shared<const T>(parse());
  } catch (const DataError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace engine::data
