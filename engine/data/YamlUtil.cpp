/*
 * Loads YAML text from disk within a size limit, parses it, and supplies the pieces that error
 * messages and scalar conversion need. read_text_file fills a string, parse_yaml turns such text
 * into a node tree, and format_location renders the mark of a syntax error. File and syntax faults
 * are reported through a false result and an output string, while the number and boolean readers
 * return an empty optional and leave the wording to the caller.
 */
#include "engine/data/YamlUtil.h"

#include <fmt/format.h>
#include <yaml-cpp/depthguard.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine::loader {

bool read_text_file(const std::filesystem::path& path, std::string& text, std::string& error,
                    std::size_t max_bytes) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "no such file";
    return false;
  }
  // Directories, pipes and devices stop here, before file_size and the read, which could fail or
  // block on them. status follows symbolic links, so a link to a regular file passes.
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = fmt::format("cannot be read ({})", ec.message());
    return false;
  }
  if (size > max_bytes) {
    error = fmt::format("too large ({} bytes; at most {})", size, max_bytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(size));
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  // The file may have grown since it was measured.
  if (content.size() > max_bytes) {
    error = fmt::format("too large (more than {} bytes)", max_bytes);
    return false;
  }
  // text is assigned only here, so a failed read leaves the caller's string as it was.
  text = std::move(content);
  return true;
}

bool parse_yaml(std::string_view text, YAML::Node& out, YAML::Mark& mark, std::string& cause) {
  // DeepRecursion derives from YAML::Exception, so its handler has to come first to be reached.
  try {
    out = YAML::Load(std::string(text));
    return true;
  } catch (const YAML::DeepRecursion& e) {
    mark = e.mark;
    cause = "the YAML is nested too deeply";
  } catch (const YAML::Exception& e) {
    // e.what() repeats the mark in yaml-cpp's own words; e.msg is the bare cause.
    mark = e.mark;
    cause = "YAML syntax error: " + e.msg;
  } catch (const std::exception& e) {
    mark = YAML::Mark::null_mark();
    cause = std::string("cannot parse the YAML: ") + e.what();
  }
  return false;
}

bool parse_yaml(std::string_view text, const std::string& label, YAML::Node& out,
                std::string& error) {
  YAML::Mark mark;
  std::string cause;
  if (parse_yaml(text, out, mark, cause)) return true;
  error = fmt::format("{}: {}", format_location(label, mark), cause);
  return false;
}

std::string format_location(std::string_view label, const YAML::Mark& mark) {
  if (mark.is_null() || mark.line < 0 || mark.column < 0) return std::string(label);
  return fmt::format("{}:{}:{}", label, mark.line + 1, mark.column + 1);
}

YAML::Mark mark_of(const YAML::Node& node) {
  try {
    if (node.IsDefined()) return node.Mark();
  } catch (const YAML::Exception&) {
    // An invalid node has no position; the caller's message still names the file.
  }
  return YAML::Mark::null_mark();
}

std::string describe_node(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
      return "nothing";
    case YAML::NodeType::Sequence:
      return "a list";
    case YAML::NodeType::Map:
      return "a map";
    case YAML::NodeType::Scalar:
      break;
  }
  constexpr std::size_t kShown = 40;
  const std::string& s = node.Scalar();
  if (s.size() <= kShown) return fmt::format("\"{}\"", s);
  return fmt::format("\"{}...\"", s.substr(0, kShown));
}

namespace {

// Levenshtein distance kept in one row: before step i, row[j] is the cost of turning the first i -
// 1 characters of a into the first j of b. "clp" against "clip" starts as 0 1 2 3 4 and ends as 3
// 2 1 1 1, so the distance is 1.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      // Saves the old row[j] as the next column's upper-left neighbour before the following line
      // overwrites it.
      diagonal = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitution});
    }
  }
  return row[b.size()];
}

// from_chars takes no '+'; YAML writers sometimes do. "+-1" stays refused.
bool strip_plus(std::string_view& text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  return !text.empty();
}

}  // namespace

std::string suggest_name(std::string_view given, const std::vector<std::string>& candidates) {
  // Names in data are short; a typo is a letter or two. Longer names are not compared, so a
  // hostile key cannot make this slow.
  constexpr std::size_t kLongest = 64;
  if (given.size() > kLongest) return {};
  const std::string* best = nullptr;
  std::size_t best_distance = 3;  // at most two edits away
  for (const std::string& c : candidates) {
    if (c.size() > kLongest) continue;
    const std::size_t d = edit_distance(given, c);
    // Strictly less, so of equally close candidates the first in the list wins.
    if (d < best_distance) {
      best_distance = d;
      best = &c;
    }
  }
  return best ? fmt::format(" (did you mean \"{}\"?)", *best) : std::string();
}

std::optional<double> parse_number(std::string_view text) {
  if (!strip_plus(text)) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Leftover characters refuse "12px", and isfinite refuses "inf" and "nan", which from_chars
  // accepts.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parse_int(std::string_view text) {
  if (!strip_plus(text)) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "1.5" is refused because parsing stops at the dot, and a value too large for int yields an
  // error code instead of wrapping.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<bool> parse_bool(std::string_view text) {
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  // "yes", "on" and "1" are not booleans here.
  return std::nullopt;
}

}  // namespace engine::loader
