/*
 * Reads single YAML nodes into plain values and refuses what does not fit. Each reader checks the
 * kind of node, then its content, and hands a misfit to fail_at, which throws, so a reader that
 * returns has a valid value. Callers build the field path as they descend and pass it along for
 * the message. The vector and colour lists go through read_float one element at a time, so an
 * error names the exact element. Nothing here keeps state between calls.
 */
#include "engine/anim/DataFields.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <vector>

#include "engine/data/YamlUtil.h"

namespace engine::data {
namespace {

// Returns 0 to 15 for a hex digit in either case, or -1 for any other character, which the caller
// must check before combining digits.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string field_path(std::string_view parent, std::string_view key) {
  if (parent.empty()) return std::string(key);
  return fmt::format("{}.{}", parent, key);
}

// The two overloads chain: "tracks.position" with index 1 gives "tracks.position[1]", and adding
// "time" gives "tracks.position[1].time".
std::string field_path(std::string_view parent, std::size_t index) {
  return fmt::format("{}[{}]", parent, index);
}

void fail_at(const YAML::Node& at, std::string_view path, std::string_view message) {
  std::string where;
  // Nodes built in code rather than read from a file carry no position.
  const YAML::Mark mark = loader::mark_of(at);
  if (!mark.is_null()) where = fmt::format("line {}, column {}: ", mark.line + 1, mark.column + 1);
  if (!path.empty()) where += fmt::format("{}: ", path);
  // This must not return: the readers below dereference their optional right after the check that
  // calls it.
  throw DataError(where + std::string(message));
}

void expect_map(const YAML::Node& node, std::string_view path,
                std::initializer_list<std::string_view> allowed) {
  if (!node.IsMap()) {
    fail_at(node, path, fmt::format("expected a map, got {}", loader::describe_node(node)));
  }
  // Stops at the first unknown key and reports the place of that key, not of the map.
  for (const auto& entry : node) {
    const std::string key = entry.first.Scalar();
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    const std::vector<std::string> known(allowed.begin(), allowed.end());
    fail_at(entry.first, path,
            fmt::format("unknown key \"{}\"{} (known: {})", key, loader::suggest_name(key, known),
                        fmt::join(allowed, ", ")));
  }
}

// An empty list passes; a caller that needs entries checks the size itself.
void expect_list(const YAML::Node& node, std::string_view path) {
  if (!node.IsSequence()) {
    fail_at(node, path, fmt::format("expected a list, got {}", loader::describe_node(node)));
  }
}

YAML::Node required(const YAML::Node& map, std::string_view key, std::string_view path) {
  YAML::Node value = map[std::string(key)];
  // The order matters: asking IsNull of a node that was not found throws yaml-cpp's own error, so
  // IsDefined has to come first. A key with nothing after it is null and counts as missing.
  if (!value.IsDefined() || value.IsNull())
    fail_at(map, path, fmt::format("\"{}\" is missing", key));
  return value;
}

float read_float(const YAML::Node& node, std::string_view path) {
  // A list or map gives nullopt without reaching the number parser, so it ends in the same error
  // as text that is not a number.
  const auto value = node.IsScalar() ? loader::parse_number(node.Scalar()) : std::nullopt;
  if (!value)
    fail_at(node, path, fmt::format("expected a number, got {}", loader::describe_node(node)));
  return static_cast<float>(*value);
}

float read_float(const YAML::Node& node, std::string_view path, float min, float max) {
  const float value = read_float(node, path);
  // Both bounds are allowed, and a value outside them is an error, not clamped.
  if (value < min || value > max)
    fail_at(node, path, fmt::format("{} is outside {}..{}", value, min, max));
  return value;
}

int read_int(const YAML::Node& node, std::string_view path) {
  const auto value = node.IsScalar() ? loader::parse_int(node.Scalar()) : std::nullopt;
  if (!value) {
    fail_at(node, path,
            fmt::format("expected a whole number, got {}", loader::describe_node(node)));
  }
  return *value;
}

bool read_bool(const YAML::Node& node, std::string_view path) {
  const auto value = node.IsScalar() ? loader::parse_bool(node.Scalar()) : std::nullopt;
  if (!value) {
    fail_at(node, path, fmt::format("expected true or false, got {}", loader::describe_node(node)));
  }
  return *value;
}

std::string read_name(const YAML::Node& node, std::string_view path) {
  // Only the text is taken, so an unquoted 12 is accepted as the name "12".
  if (!node.IsScalar() || node.Scalar().empty()) {
    fail_at(node, path, fmt::format("expected a name, got {}", loader::describe_node(node)));
  }
  return node.Scalar();
}

Vec3 read_vec3(const YAML::Node& node, std::string_view path, float z_default) {
  if (!node.IsSequence() || node.size() < 2 || node.size() > 3) {
    fail_at(node, path,
            fmt::format("expected [x, y] or [x, y, z], got {}", loader::describe_node(node)));
  }
  // With a z_default of 1, [3, 4] gives {3, 4, 1}; a third element replaces the default.
  Vec3 v{read_float(node[0], field_path(path, 0)), read_float(node[1], field_path(path, 1)),
         z_default};
  if (node.size() == 3) v.z = read_float(node[2], field_path(path, 2));
  return v;
}

Color read_color(const YAML::Node& node, std::string_view path) {
  if (node.IsScalar() && !node.Scalar().empty() && node.Scalar()[0] == '#') {
    const std::string& text = node.Scalar();
    // Seven characters are the # and three pairs of digits; nine add a pair for alpha.
    if (text.size() != 7 && text.size() != 9) {
      fail_at(node, path, fmt::format("expected \"#rrggbb\" or \"#rrggbbaa\", got \"{}\"", text));
    }
    // Alpha starts at 1 and stays there when the text has only three pairs.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Pair i sits at characters 1 + 2i and 2 + 2i. In "#ff8000", i = 1 reads "80", which is 8 * 16
    // + 0 = 128, or about 0.502 after dividing by 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      const int hi = hex_digit(text[1 + i * 2]);
      const int lo = hex_digit(text[2 + i * 2]);
      if (hi < 0 || lo < 0) fail_at(node, path, fmt::format("\"{}\" is not a hex colour", text));
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  if (node.IsNull()) {
    // The usual slip: an unquoted #rrggbb is a YAML comment, which leaves nothing.
    fail_at(node, path,
            "expected a colour; write \"#rrggbb\" in quotes (an unquoted # starts a comment)");
  }
  if (!node.IsSequence() || node.size() < 3 || node.size() > 4) {
    fail_at(node, path,
            fmt::format("expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got {}",
                        loader::describe_node(node)));
  }
  Color c;
  // List channels run from 0 to 1, so [255, 0, 0] fails at element 0.
  c.r = read_float(node[0], field_path(path, 0), 0.0f, 1.0f);
  c.g = read_float(node[1], field_path(path, 1), 0.0f, 1.0f);
  c.b = read_float(node[2], field_path(path, 2), 0.0f, 1.0f);
  // With three numbers, alpha keeps the default that Color gives it.
  if (node.size() == 4) c.a = read_float(node[3], field_path(path, 3), 0.0f, 1.0f);
  return c;
}

}  // namespace engine::data
