// Builds the objects of one scene from its parsed file: the object tree, components and their
// fields, included fragments and template instances. References are recorded while reading and
// resolved by finish(), once everything exists. Every fault throws a DataError; the caller owns
// the Scene and frees it, so a failed read leaves nothing behind.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/loader/FieldReader.h"
#include "engine/scene/loader/ReferenceResolver.h"

namespace engine {
class Assets;
class Object;
class Scene;
}  // namespace engine

namespace engine::loader {

class LoadContext;

// Limits that keep any input, however hostile, from blowing the stack or the memory.
inline constexpr int kMaxObjectDepth = 64;    // levels of children
inline constexpr int kMaxIncludeDepth = 16;   // fragments including fragments
inline constexpr int kMaxTemplateDepth = 32;  // templates instancing templates
inline constexpr std::size_t kMaxObjects = 10000;
inline constexpr std::size_t kMaxComponents = 50000;

class SceneReader {
 public:
  SceneReader(LoadContext& context, std::filesystem::path content_dir, Scene& scene,
              Assets& assets);
  ~SceneReader();
  SceneReader(const SceneReader&) = delete;
  SceneReader& operator=(const SceneReader&) = delete;

  // Reads the scene file's document (its objects and templates) into the scene.
  void read(const YAML::Node& document);
  // Resolves every object and component reference.
  void finish();

 private:
  // A file taking part in the scene: the scene file itself, a fragment or a template file.
  struct SourceFile {
    std::string label;
    YAML::Node document;
    // The file's own `templates:` section, by name.
    std::map<std::string, YAML::Node, std::less<>> templates;
  };
  struct TemplateDef {
    const SourceFile* file = nullptr;
    YAML::Node node;
  };

  using FileCache = std::map<std::string, std::unique_ptr<SourceFile>, std::less<>>;

  // Checks a scene file's top-level keys and takes in its templates section.
  void prepare_file(SourceFile& file);
  void read_document(const SourceFile& file, Object* parent, int depth);
  void read_object_list(const YAML::Node& list, std::string_view list_name, Object* parent,
                        int depth);
  void read_include(const YAML::Node& entry, std::string_view list_name, Object* parent, int depth);
  Object& read_object(const YAML::Node& description, Object* parent, int depth,
                      const std::string* default_name);
  void read_components(Object& object, const YAML::Node& list);
  void read_overrides(Object& instance, const YAML::Node& set);
  TemplateDef find_template(const std::string& name, const YAML::Node& at);
  // content/scenes/<folder>/<name>.yaml, read once per scene. Null and the reason when the
  // file cannot be read; a YAML syntax error in it fails the load.
  const SourceFile* load_file(FileCache& cache, std::string_view folder, const std::string& name,
                              std::string& why);
  std::string read_name(const YAML::Node& node);

  LoadContext& context_;
  std::filesystem::path content_dir_;
  Scene& scene_;
  ReferenceResolver references_;
  FieldReader fields_;

  SourceFile main_;
  const SourceFile* current_ = nullptr;
  FileCache fragments_;
  FileCache template_files_;
  std::vector<std::string> include_stack_;
  std::vector<std::string> template_stack_;
  std::size_t object_count_ = 0;
  std::size_t component_count_ = 0;
};

}  // namespace engine::loader
