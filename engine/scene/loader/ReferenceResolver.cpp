/*
 * Keeps the references met during reading as text paths and turns them into pointers once the
 * objects and components exist. While data is read, entries are added, and dropped or replaced
 * when a field is overridden. Then resolve writes the targets into the fields, and
 * check_operations, which reads those targets, must come after it. Entries hold raw pointers to
 * components, fields and owners, so these must stay in place until both passes are done. The first
 * failure throws a DataError with the location saved in the entry.
 */
#include "engine/scene/loader/ReferenceResolver.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/data/LoadContext.h"
#include "engine/data/YamlUtil.h"

namespace engine::loader {

// Carries all matches from level to level, so objects of the same name on the way are fine if only
// one has the full path: with two roots "Bowl" and a "Layer0" under just one, "Bowl/Layer0" is
// unique. On failure it returns null and puts the reason in problem.
Object* find_unique_object(const std::vector<std::unique_ptr<Object>>& first_level,
                           std::string_view path, std::string& problem) {
  if (path.empty()) {
    problem = "the object path is empty";
    return nullptr;
  }
  std::vector<Object*> matches;
  for (const auto& o : first_level) matches.push_back(o.get());
  std::string_view rest = path;
  std::string_view reached;  // the part of the path that still matched something
  bool first = true;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    // Catches a doubled slash as well as one at the start or end: "Bowl/" leaves an empty rest
    // after "Bowl".
    if (name.empty()) {
      problem = fmt::format("object path \"{}\" has an empty name in it", path);
      return nullptr;
    }
    std::vector<Object*> next;
    for (Object* o : matches) {
      // The first name is compared with the given objects themselves, later names with the
      // children of the matches so far.
      if (first) {
        if (o->name() == name) next.push_back(o);
        continue;
      }
      for (const auto& c : o->children()) {
        if (c->name() == name) next.push_back(c.get());
      }
    }
    if (next.empty()) {
      if (reached.empty()) {
        problem = fmt::format("no object at path \"{}\"", path);
      } else {
        problem = fmt::format("no object at path \"{}\" (\"{}\" has no child \"{}\")", path,
                              reached, name);
      }
      return nullptr;
    }
    matches = std::move(next);
    first = false;
    // Everything up to the end of the current name: for "Bowl/Layer0/X" at "Layer0" that is 13 - 8
    // + 6 = 11 characters, "Bowl/Layer0".
    reached = path.substr(0, path.size() - rest.size() + name.size());
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (matches.size() > 1) {
    problem = fmt::format(
        "{} objects have the path \"{}\"; a reference needs it to be unique (rename one)",
        matches.size(), path);
    return nullptr;
  }
  return matches.front();
}

namespace {

[[noreturn]] void fail_reference(const ReferenceResolver::Pending& p, std::string_view cause) {
  throw DataError(LoadContext::message(p.file, p.mark, p.value_path, cause));
}

}  // namespace

// The index is not compared, so the entries for all elements of a list field go at once.
void ReferenceResolver::forget(const Component& component, const FieldInfo& field) {
  std::erase_if(pending_,
                [&](const Pending& p) { return p.component == &component && p.field == &field; });
}

void ReferenceResolver::resolve(const std::vector<std::unique_ptr<Object>>& roots) const {
  for (const Pending& p : pending_) resolve_one(roots, p);
}

// A later name for the same field and element replaces the earlier one, so an error points at the
// text that counts.
void ReferenceResolver::add_operation(OperationName name) {
  std::erase_if(operations_, [&](const OperationName& o) {
    return o.component == name.component && o.field == name.field && o.index == name.index;
  });
  operations_.push_back(std::move(name));
}

// Run before resolve, this would find targets unset and skip them. In lists, the name at index i
// belongs to the target at index i; entries past the end of either list, left over when an
// override shortened it, are skipped. An empty name or an unset target is no error.
void ReferenceResolver::check_operations() const {
  for (const OperationName& o : operations_) {
    void* names = o.field->address(*o.component);
    const FieldInfo* target_field = o.component->type().field(o.field->operation_of);
    if (!target_field) continue;
    void* target_at = target_field->address(*o.component);
    if (o.index) {
      if (*o.index >= o.field->list_size(names)) continue;
      names = o.field->list_element(names, *o.index);
      if (!target_field->is_list || *o.index >= target_field->list_size(target_at)) continue;
      target_at = target_field->list_element(target_at, *o.index);
    }
    const std::string& name = *static_cast<const std::string*>(names);
    const Component* target = target_field->get_component(target_at);
    if (name.empty() || !target || target->type().op(name)) continue;
    std::vector<std::string> known;
    for (const OpInfo& op : target->type().ops()) known.push_back(op.name);
    const std::string cause =
        known.empty() ? fmt::format("{} on \"{}\" has no operations to call, so not \"{}\"",
                                    target->type().name(), target->object().path(), name)
                      : fmt::format("{} on \"{}\" has no operation \"{}\"{}", target->type().name(),
                                    target->object().path(), name, suggest_name(name, known));
    throw DataError(LoadContext::message(o.file, o.mark, o.value_path, cause));
  }
}

void ReferenceResolver::resolve_one(const std::vector<std::unique_ptr<Object>>& roots,
                                    const Pending& p) const {
  // A path starting with "." is relative to the component's own object: "." is the object,
  // "./Child" one of its children, "../Sibling" a child of its parent. Anything else starts at
  // the scene's roots.
  std::string problem;
  Object* target = nullptr;
  std::string_view path = p.object_path;
  if (path.starts_with(".")) {
    target = p.owner;
    // Only leading steps are walked here. "../Sibling" moves to the parent, drops three characters
    // and leaves "Sibling" for the lookup below. For a plain ".." the min keeps the removal to two
    // characters, since removing more than the view holds is undefined.
    while (!path.empty()) {
      const std::string_view step = path.substr(0, path.find('/'));
      if (step == "..") {
        target = target->parent();
        if (!target)
          fail_reference(p, fmt::format("\"{}\" goes above the top of the scene", p.object_path));
      } else if (step != ".") {
        break;
      }
      path.remove_prefix(std::min(path.size(), step.size() + 1));
    }
    if (!path.empty()) {
      Object* const base = target;
      target = find_unique_object(base->children(), path, problem);
      if (!target) {
        fail_reference(
            p, fmt::format("{} (\"{}\" from \"{}\")", problem, p.object_path, p.owner->path()));
      }
    }
  } else {
    target = find_unique_object(roots, path, problem);
    if (!target) fail_reference(p, problem);
  }

  // The address is worked out only now, because a list may have been resized since the reference
  // was recorded.
  void* at = p.field->address(*p.component);
  if (p.index) {
    if (*p.index >= p.field->list_size(at)) fail_reference(p, "the list changed while it was read");
    at = p.field->list_element(at, *p.index);
  }

  if (p.field->kind == FieldKind::Object) {
    static_cast<Ref<Object>*>(at)->reset(target);
    return;
  }

  const std::string& kind = p.component_type ? p.component_type->name() : p.field->component_kind;
  Component* found = nullptr;
  bool named_but_unfit = false;
  // The first fitting component in the object's order wins; unlike with object paths, several
  // candidates are no error.
  for (const auto& c : target->components()) {
    if (c->removed()) continue;
    if (p.component_type && !p.component_type->is_instance(*c)) continue;
    if (!p.field->accepts(*c)) {
      // Only a component of the kind the data named can be "the wrong kind" for the field.
      named_but_unfit = named_but_unfit || p.component_type != nullptr;
      continue;
    }
    found = c.get();
    break;
  }
  // Tells a named component that exists but does not suit the field from one that is missing
  // altogether.
  if (!found && named_but_unfit) {
    fail_reference(p, fmt::format("the {} on \"{}\" does not fit this field, which takes a {}",
                                  kind, target->path(), p.field->component_kind));
  }
  if (!found) fail_reference(p, fmt::format("object \"{}\" has no {}", target->path(), kind));
  if (!p.field->set_component(at, found)) {
    fail_reference(p,
                   fmt::format("the {} on \"{}\" does not fit this field", kind, target->path()));
  }
}

}  // namespace engine::loader
