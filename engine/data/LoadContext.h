// What a reader of a data file (a scene, the game configuration, an asset file) shares while the
// file is read: the file, the path of the value in it ("objects[Bowl].components[BowlCol]
// .BowlItems[2]") and a budget of work. Every fault goes through fail(), which throws a DataError carrying the one message the
// caller will see: "file:line:col: path: cause".
#pragma once

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::loader {

// A fault in scene data; what() is the finished message.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

// One key of a YAML map, checked to be a plain name.
struct MapEntry {
  std::string key;
  YAML::Node key_node;
  YAML::Node value;
};

class LoadContext {
 public:
  // `budget` is the number of values (objects, components, field values, list elements) one
  // scene may have. YAML aliases can repeat a node exponentially often; the budget keeps a
  // small hostile file from becoming a huge scene.
  explicit LoadContext(std::string file, std::size_t budget);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  // Reads another file (a fragment, a template) for the life of the scope; the path goes on.
  class [[nodiscard]] FileScope {
   public:
    FileScope(LoadContext& context, std::string file);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

   private:
    LoadContext& context_;
    std::string saved_;
  };

  // Appends a segment to the path for the life of the scope: "components[BowlCol]" is joined
  // with a dot, "[2]" is not.
  class [[nodiscard]] PathScope {
   public:
    PathScope(LoadContext& context, std::string_view segment);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    LoadContext& context_;
    std::size_t saved_length_;
  };

  // Throws a DataError at the node's position in the current file, naming the current path.
  [[noreturn]] void fail_at(const YAML::Node& node, std::string_view cause) const;
  template <typename... Args>
  [[noreturn]] void fail(const YAML::Node& node, fmt::format_string<Args...> f,
                         Args&&... args) const {
    fail_at(node, fmt::format(f, std::forward<Args>(args)...));
  }
  // The message for a fault found later (references): where it was written and its path.
  static std::string message(std::string_view file, const YAML::Mark& mark, std::string_view path,
                             std::string_view cause);

  // Counts `units` values against the budget; fails at the node once it is spent.
  void spend(const YAML::Node& node, std::size_t units = 1);

  // The entries of a map in file order. Every key must be a plain scalar and unique (yaml-cpp
  // keeps duplicates, and a silently ignored second value is a bug nobody finds).
  // A null node is an empty map; anything else fails naming `what`.
  std::vector<MapEntry> entries(const YAML::Node& map, std::string_view what) const;
  // Fails unless the node is a list; a null node is an empty list.
  void expect_list(const YAML::Node& node, std::string_view what) const;
  // The text of a scalar; fails naming `what` for anything else.
  const std::string& scalar(const YAML::Node& node, std::string_view what) const;

 private:
  std::string file_;
  std::string path_;
  std::size_t budget_;
  // yaml-cpp places an empty value ("tint:") at the next token, often on the next line; a
  // fault in one is reported at its key instead. Filled by entries().
  mutable std::vector<std::pair<YAML::Node, YAML::Mark>> empty_value_marks_;
};

}  // namespace engine::loader
