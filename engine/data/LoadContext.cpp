/*
 * Keeps a reader's position inside a data file and turns a fault there into a thrown DataError.
 * Readers nest FileScope and PathScope objects as they descend, the entries, expect_list and
 * scalar checks vet the shape of a node, and fail_at combines the current file, path and node mark
 * into the message. Scopes restore what they changed when destroyed, also while an exception
 * unwinds, so they must end in the reverse order of their creation.
 */
#include "engine/data/LoadContext.h"

#include <unordered_set>

#include "engine/data/YamlUtil.h"

namespace engine::loader {

LoadContext::LoadContext(std::string file, std::size_t budget)
    : file_(std::move(file)), budget_(budget) {}

LoadContext::FileScope::FileScope(LoadContext& context, std::string file)
    : context_(context), saved_(std::exchange(context.file_, std::move(file))) {}

LoadContext::FileScope::~FileScope() {
  context_.file_ = std::move(saved_);
}

// With the path "objects[Bowl]" (13 characters), "components[BowlCol]" is added after a dot, and
// the destructor cuts back to 13, taking the dot away too.
LoadContext::PathScope::PathScope(LoadContext& context, std::string_view segment)
    : context_(context), saved_length_(context.path_.size()) {
  if (!context_.path_.empty() && !segment.empty() && segment.front() != '[') {
    context_.path_ += '.';
  }
  context_.path_ += segment;
}

LoadContext::PathScope::~PathScope() {
  context_.path_.resize(saved_length_);
}

std::string LoadContext::message(std::string_view file, const YAML::Mark& mark,
                                 std::string_view path, std::string_view cause) {
  if (path.empty()) return fmt::format("{}: {}", format_location(file, mark), cause);
  return fmt::format("{}: {}: {}", format_location(file, mark), path, cause);
}

void LoadContext::fail_at(const YAML::Node& node, std::string_view cause) const {
  YAML::Mark mark = mark_of(node);
  try {
    if (node.IsNull()) {
      for (const auto& [value, key_mark] : empty_value_marks_) {
        if (value.is(node)) mark = key_mark;
      }
    }
  } catch (const YAML::Exception&) {
    // An invalid node keeps the mark it has.
  }
  throw DataError(message(file_, mark, path_, cause));
}

void LoadContext::spend(const YAML::Node& node, std::size_t units) {
  // Compared before subtracting, since budget_ is unsigned and would wrap round. With 5 left,
  // spending 3 leaves 2, and spending 3 more fails.
  if (units > budget_) {
    budget_ = 0;
    fail(node,
         "the scene is too large: it expands to too many values (are YAML aliases "
         "repeating a big part of it?)");
  }
  budget_ -= units;
}

std::vector<MapEntry> LoadContext::entries(const YAML::Node& map, std::string_view what) const {
  std::vector<MapEntry> out;
  if (map.IsNull()) return out;
  if (!map.IsMap()) fail(map, "expected {} (a map), got {}", what, describe_node(map));
  out.reserve(map.size());
  std::unordered_set<std::string> seen;
  for (auto it = map.begin(); it != map.end(); ++it) {
    const YAML::Node key = it->first;
    if (!key.IsScalar() || key.Scalar().empty()) {
      fail(key, "a key of {} must be a name, got {}", what, describe_node(key));
    }
    if (!seen.insert(key.Scalar()).second) fail(key, "\"{}\" is given twice", key.Scalar());
    if (it->second.IsNull()) empty_value_marks_.emplace_back(it->second, mark_of(key));
    out.push_back({key.Scalar(), key, it->second});
  }
  return out;
}

void LoadContext::expect_list(const YAML::Node& node, std::string_view what) const {
  if (!node.IsNull() && !node.IsSequence()) {
    fail(node, "expected {} (a list), got {}", what, describe_node(node));
  }
}

// Unlike entries and expect_list, this refuses a null node. The result refers to the node's own
// text, so it must not outlive the YAML document.
const std::string& LoadContext::scalar(const YAML::Node& node, std::string_view what) const {
  if (!node.IsScalar()) fail(node, "expected {}, got {}", what, describe_node(node));
  return node.Scalar();
}

}  // namespace engine::loader
