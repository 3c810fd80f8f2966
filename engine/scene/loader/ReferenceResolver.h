// Object and component references met while a scene is read. They are resolved only once the
// whole scene is built, so a reference may point forward, into a fragment or into the copy a
// template made; a reference that cannot be resolved fails the load with the position it was
// written at.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Object;
class ComponentType;
struct FieldInfo;
}  // namespace engine

namespace engine::loader {

// The object at a '/' path of names whose first name is looked up in `first_level` (a scene's
// roots, or an object's children). Null and a reason in `problem` when the path is malformed,
// when no object has it, or when more than one has it: a reference must not depend on which of
// two equally named objects happens to come first.
Object* find_unique_object(const std::vector<std::unique_ptr<Object>>& first_level,
                           std::string_view path, std::string& problem);

class ReferenceResolver {
 public:
  struct Pending {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    // The element of a list field; none for a single field.
    std::optional<std::size_t> index;
    // The object holding the component: "." and "./Child" paths start there.
    Object* owner = nullptr;
    std::string object_path;
    // Component fields: the kind written in data ("BoxCollider"); null takes the field's kind.
    const ComponentType* component_type = nullptr;
    // Where it was written, for the message.
    std::string file;
    YAML::Mark mark;
    std::string value_path;
  };

  // An operation's name written in a string field with FieldInfo::operation_of.
  struct OperationName {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::optional<std::size_t> index;
    std::string file;
    YAML::Mark mark;
    std::string value_path;
  };

  // A clip named in a clip field; `file` and `mark` are where the scene names it.
  struct ClipUse {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::optional<std::size_t> index;
    std::string file;
    YAML::Mark mark;
    std::string value_path;
    // The clip's own file, for the position of its events; empty for a clip built in code.
    std::string clip_file;
  };

  void add(Pending pending) { pending_.push_back(std::move(pending)); }
  // Replaces what was recorded for the same field and element (a template override).
  void add_operation(OperationName name);
  // Drops what was recorded for a field, which is being written again (a template override).
  void forget(const Component& component, const FieldInfo& field);
  // Points every recorded Ref at its target, in the order recorded. Throws a DataError for the
  // first that cannot be resolved.
  void resolve(const std::vector<std::unique_ptr<Object>>& roots) const;
  // After resolve: every recorded operation name is one its target component has, or a
  // DataError at the name with "did you mean". An unset target is left to the component.
  void check_operations() const;
  // After resolve: every event of a clip an Animator holds names an operation of some component
  // on the animator's object, or a DataError at the event in the clip file (at the clip's name
  // in the scene for a clip built in code) with "did you mean".
  void check_clip_events() const;
  // Replaces what was recorded for the same field and element.
  void add_clip_use(ClipUse use);

 private:
  void resolve_one(const std::vector<std::unique_ptr<Object>>& roots, const Pending& p) const;

  std::vector<Pending> pending_;
  std::vector<OperationName> operations_;
  std::vector<ClipUse> clip_uses_;
};

}  // namespace engine::loader
