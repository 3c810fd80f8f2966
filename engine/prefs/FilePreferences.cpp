#include "engine/prefs/FilePreferences.h"

#include <yaml-cpp/yaml.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "# Stored preferences. The game rewrites this file whole.\n";
constexpr std::size_t kLongestPlainKeyBytes = 250;

}  // namespace

std::string format_preferences(const Preferences::Values& values) {
  YAML::Emitter out;
  out << YAML::BeginMap;
  for (const auto& [key, value] : values) {
    // Always quoted: keys are free text, and double quotes escape everything YAML could misread.
    out << YAML::Key;
    // A plain key may be at most 1024 characters as written, escapes included (a control byte
    // is written as four), and the writer only counts the raw bytes; past a quarter of that a
    // key goes in the explicit "? key" form, which has no limit.
    if (key.size() > kLongestPlainKeyBytes) out << YAML::LongKey;
    out << YAML::DoubleQuoted << key << YAML::Value << value;
  }
  out << YAML::EndMap;
  std::string text(kHeader);
  text += out.c_str();
  text += '\n';
  return text;
}

std::optional<Preferences::Values> parse_preferences(std::string_view text, std::string& problem) {
  YAML::Node root;
  try {
    root = YAML::Load(std::string(text));
  } catch (const YAML::Exception& e) {
    problem = e.what();
    return std::nullopt;
  }
  Preferences::Values values;
  // An empty file (say, made by hand for --prefs) holds no values; it is not damaged.
  if (root.IsNull()) return values;
  if (!root.IsMap()) {
    problem = "it is not a map of keys to integers";
    return std::nullopt;
  }
  for (const auto& entry : root) {
    if (!entry.first.IsScalar() || !entry.second.IsScalar()) {
      problem = "an entry is not a key with an integer";
      return std::nullopt;
    }
    const std::string key = entry.first.Scalar();
    int value = 0;
    if (!YAML::convert<int>::decode(entry.second, value)) {
      problem = "the value of \"" + key + "\" is not an integer";
      return std::nullopt;
    }
    values[key] = value;
  }
  return values;
}

namespace {

Preferences::Values read_values(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    log_warning("PREFS: \"{}\" cannot be read (it is a folder); starting from empty preferences",
                path.string());
    return {};
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A fresh install has no file yet; that is the normal case, not a problem.
    if (errno == ENOENT) return {};
    log_warning("PREFS: \"{}\" cannot be read ({}); starting from empty preferences", path.string(),
                errno ? std::strerror(errno) : "unknown error");
    return {};
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    log_warning("PREFS: \"{}\" cannot be read; starting from empty preferences", path.string());
    return {};
  }
  std::string problem;
  std::optional<Preferences::Values> values = parse_preferences(buffer.str(), problem);
  if (!values) {
    log_warning("PREFS: \"{}\" is damaged ({}); starting from empty preferences", path.string(),
                problem);
    return {};
  }
  return std::move(*values);
}

// A write killed before its rename leaves its temporary beside the file; the file itself is
// whole (the old values), so the leftover is only clutter and goes at the next start.
void remove_leftover_temporary(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += kTemporarySuffix;
  std::error_code ec;
  if (std::filesystem::is_regular_file(temp, ec) && std::filesystem::remove(temp, ec)) {
    log_info("PREFS: removed \"{}\", left by a write that did not finish", temp.string());
  }
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path path)
    : Preferences(read_values(path)), path_(std::move(path)) {
  remove_leftover_temporary(path_);
}

void FilePreferences::store(const Values& values) {
  std::string error;
  if (write_file_atomically(path_, format_preferences(values), error)) {
    write_failing_ = false;
    return;
  }
  if (!write_failing_) {
    log_warning("PREFS: cannot store preferences: {}; changes are kept until the game ends", error);
  }
  write_failing_ = true;
}

}  // namespace engine
