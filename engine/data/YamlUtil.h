// Small, strict helpers for reading YAML data files (scenes, the game configuration, asset
// files). Nothing here throws: every failure comes back as false / nullopt and a message, so a
// damaged file can never take the game down.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::loader {

// The largest data file we read (bytes). Real scenes are a few kilobytes; this only stops a
// damaged or hostile file from eating the memory.
inline constexpr std::size_t kMaxDataFileBytes = 4u << 20;

// Reads a whole file into `text`. False and a message ("cannot read ...") when it is missing,
// unreadable, not a regular file or larger than max_bytes.
bool read_text_file(const std::filesystem::path& path, std::string& text, std::string& error,
                    std::size_t max_bytes = kMaxDataFileBytes);

// Parses the first YAML document of `text`; an empty text is a null node. On a syntax error:
// false, the position (the null mark when yaml-cpp gives none) and the bare cause.
bool parse_yaml(std::string_view text, YAML::Node& out, YAML::Mark& mark, std::string& cause);
// The same, with the error as one message: "label:line:col: YAML syntax error: cause".
bool parse_yaml(std::string_view text, const std::string& label, YAML::Node& out,
                std::string& error);

// "label:line:col" with 1-based line and column, or just "label" when the mark is unknown.
std::string format_location(std::string_view label, const YAML::Mark& mark);

// The node's position in its file; the null mark when the node has none.
YAML::Mark mark_of(const YAML::Node& node);

// A short word for what a node is, for messages: "a list", "a map", "nothing", "\"text\"".
std::string describe_node(const YAML::Node& node);

// " (did you mean \"name\"?)" for the candidate closest to a misspelt name, or "" when none
// is close. For messages about unknown fields, types and values.
std::string suggest_name(std::string_view given, const std::vector<std::string>& candidates);

// Strict scalar parsing. Numbers are decimal ("12", "-0.5", "1e3"); NaN and infinities are
// refused, and so is anything with trailing characters.
std::optional<double> parse_number(std::string_view text);
std::optional<int> parse_int(std::string_view text);
// true / false, True / False, TRUE / FALSE (the YAML 1.2 core schema).
std::optional<bool> parse_bool(std::string_view text);

}  // namespace engine::loader
