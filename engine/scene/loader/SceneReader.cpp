/*
 * Builds a scene by walking its parsed YAML: each list entry is either an include, which reads a
 * fragment's objects into the same place, or an object, created and then filled in key by key. A
 * template instance goes through read_object again on the template's description, and the entry's
 * own keys are laid over the result. The file whose templates are in reach, and the stacks of open
 * includes and templates, are shared state that changes around each nested read. Fields are read
 * through fields_, which shares references_ with the reader, so finish() must follow read() before
 * references point anywhere.
 */
#include "engine/scene/loader/SceneReader.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/data/LoadContext.h"
#include "engine/data/YamlUtil.h"

namespace engine::loader {

namespace {

// Counted in bytes, as std::string::size does. It bounds real names in read_name and also the
// labels read_object_list puts in paths.
constexpr std::size_t kMaxNameLength = 256;

// Writes a cycle for a message: the chain {a, b} with last a gives "a -> b -> a".
std::string join_chain(const std::vector<std::string>& chain, const std::string& last) {
  std::string out;
  for (const std::string& s : chain) out += s + " -> ";
  return out + last;
}

std::vector<std::string> registered_type_names() {
  std::vector<std::string> out;
  for (const ComponentType* t : ComponentRegistry::global().all()) out.push_back(t->name());
  return out;
}

// The result points into entries, so that vector must outlive it and stay unchanged. Null when the
// key is absent.
const MapEntry* find_entry(const std::vector<MapEntry>& entries, std::string_view key) {
  for (const MapEntry& e : entries) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

}  // namespace

// fields_ is handed references_, which works because the header declares references_ first and
// members are built in declaration order.
SceneReader::SceneReader(LoadContext& context, std::filesystem::path content_dir, Scene& scene,
                         Assets& assets)
    : context_(context),
      content_dir_(std::move(content_dir)),
      scene_(scene),
      fields_(context, references_, assets) {}

SceneReader::~SceneReader() = default;

// The templates section is taken in before any object is read, so an object may use a template
// written further down the file. The null parent and depth 0 make the listed objects roots.
void SceneReader::read(const YAML::Node& document) {
  main_.label = context_.file();
  main_.document = document;
  prepare_file(main_);
  current_ = &main_;
  read_document(main_, nullptr, 0);
}

// The order matters: checking an operation name needs its target component, which is known only
// after resolve.
void SceneReader::finish() {
  references_.resolve(scene_.roots());
  references_.check_operations();
}

// Template descriptions are only stored here, not read, so a mistake inside one shows up when an
// object first uses it. The "objects" key is accepted and left to read_document.
void SceneReader::prepare_file(SourceFile& file) {
  for (const MapEntry& e : context_.entries(file.document, "a scene file")) {
    if (e.key == "templates") {
      LoadContext::PathScope at(context_, "templates");
      for (const MapEntry& t : context_.entries(e.value, "templates by name")) {
        file.templates.emplace(t.key, t.value);
      }
    } else if (e.key != "objects") {
      context_.fail(e.key_node, "unknown key \"{}\" in a scene file (expected objects, templates)",
                    e.key);
    }
  }
}

// An include passes its own parent and depth through here, so a fragment's objects become siblings
// of the entries around the include rather than children of a new object.
void SceneReader::read_document(const SourceFile& file, Object* parent, int depth) {
  if (!file.document.IsMap()) return;
  for (const MapEntry& e : context_.entries(file.document, "a scene file")) {
    if (e.key == "objects") read_object_list(e.value, "objects", parent, depth);
  }
}

void SceneReader::read_object_list(const YAML::Node& list, std::string_view list_name,
                                   Object* parent, int depth) {
  context_.expect_list(list, fmt::format("{}: a list of objects", list_name));
  if (!list.IsSequence()) return;
  std::size_t index = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++index) {
    const YAML::Node entry = *it;
    context_.spend(entry);
    if (entry.IsMap()) {
      const std::vector<MapEntry> keys = context_.entries(entry, "an object");
      // Tested before anything else, so an entry that mixes include with object keys reaches
      // read_include, which rejects it.
      if (find_entry(keys, "include")) {
        read_include(entry, list_name, parent, depth);
        continue;
      }
      // The entry's name labels its path; an instance without one goes by its template.
      std::string label = std::to_string(index);
      const MapEntry* named = find_entry(keys, "name");
      if (!named || !named->value.IsScalar()) named = find_entry(keys, "template");
      // With list "objects", a third entry without a name but with template coin is labelled
      // "objects[coin]"; with neither it is "objects[2]". An empty or overlong name also falls
      // back to the index, and is reported later by read_name.
      if (named && named->value.IsScalar() && !named->value.Scalar().empty() &&
          named->value.Scalar().size() <= kMaxNameLength) {
        label = named->value.Scalar();
      }
      LoadContext::PathScope at(context_, fmt::format("{}[{}]", list_name, label));
      read_object(entry, parent, depth, nullptr);
    } else {
      LoadContext::PathScope at(context_, fmt::format("{}[{}]", list_name, index));
      context_.fail(entry, "expected an object (a map with a name), got {}", describe_node(entry));
    }
  }
}

void SceneReader::read_include(const YAML::Node& entry, std::string_view list_name, Object* parent,
                               int depth) {
  const std::vector<MapEntry> keys = context_.entries(entry, "an include");
  // The lookup is dereferenced without a test because read_object_list calls this only for entries
  // that have the key.
  const YAML::Node value = find_entry(keys, "include")->value;
  const std::string& name = context_.scalar(value, "a fragment name");
  LoadContext::PathScope at(context_, fmt::format("{}[include {}]", list_name, name));
  if (keys.size() != 1) {
    context_.fail(entry, "an include takes no other keys: write {{include: {}}}", name);
  }
  // The name becomes part of a file path in load_file, so it is checked first.
  if (!is_safe_asset_name(name)) {
    context_.fail(value,
                  "\"{}\" is not a fragment name (a plain file name in "
                  "scenes/fragments, without its .yaml)",
                  name);
  }
  // Only fragments still being read are on the stack, so including the same one twice in a row is
  // allowed. If a includes b and b includes a, the message reads "a -> b -> a".
  if (std::find(include_stack_.begin(), include_stack_.end(), name) != include_stack_.end()) {
    context_.fail(value, "include cycle: {}", join_chain(include_stack_, name));
  }
  if (include_stack_.size() >= static_cast<std::size_t>(kMaxIncludeDepth)) {
    context_.fail(value, "fragments include each other more than {} levels deep", kMaxIncludeDepth);
  }
  std::string why;
  const SourceFile* file = load_file(fragments_, "fragments", name, why);
  if (!file) context_.fail(value, "no fragment \"{}\" ({})", name, why);

  include_stack_.push_back(name);
  const SourceFile* const outer = current_;
  // While the fragment is read, template names are looked up in its own templates section, not in
  // that of the file including it.
  current_ = file;
  {
    LoadContext::FileScope in(context_, file->label);
    read_document(*file, parent, depth);
  }
  current_ = outer;
  include_stack_.pop_back();
}

// Returns the one object an entry stands for, however many templates lie beneath it: only the
// innermost description, the one without a template key, creates it. Each outer level then applies
// its keys to that same object. default_name is the template's name when a template's description
// is being read, and null for a list entry.
Object& SceneReader::read_object(const YAML::Node& description, Object* parent, int depth,
                                 const std::string* default_name) {
  // Depths 0 to 63 pass. Instancing a template keeps the depth unchanged, so that recursion needs
  // its own limit below.
  if (depth >= kMaxObjectDepth) {
    context_.fail(description, "objects are nested more than {} levels deep", kMaxObjectDepth);
  }
  const std::vector<MapEntry> keys = context_.entries(description, "an object");
  const MapEntry* template_entry = find_entry(keys, "template");
  const MapEntry* name_entry = find_entry(keys, "name");

  Object* object = nullptr;
  if (template_entry) {
    // The template's own description is built first; this entry's keys then override it.
    const std::string& name = context_.scalar(template_entry->value, "a template name");
    const TemplateDef def = find_template(name, template_entry->value);
    // Two files may each define a template of the same name, and one may use the other. Adding the
    // file label keeps that from being taken for a cycle.
    const std::string identity = def.file->label + "#" + name;
    if (std::find(template_stack_.begin(), template_stack_.end(), identity) !=
        template_stack_.end()) {
      std::vector<std::string> names;
      for (const std::string& id : template_stack_) names.push_back(id.substr(id.rfind('#') + 1));
      context_.fail(template_entry->value, "template cycle: {}", join_chain(names, name));
    }
    if (template_stack_.size() >= static_cast<std::size_t>(kMaxTemplateDepth)) {
      context_.fail(template_entry->value, "templates instance each other more than {} levels deep",
                    kMaxTemplateDepth);
    }
    template_stack_.push_back(identity);
    const SourceFile* const outer = current_;
    // Templates named inside this description belong to the file that defines it, so lookups
    // switch to that file and back afterwards.
    current_ = def.file;
    {
      LoadContext::FileScope in(context_, def.file->label);
      LoadContext::PathScope at(context_, fmt::format("template[{}]", name));
      // A template without a name gives its object the template's own: an instance of coin is
      // called "coin" until this entry's name key renames it.
      object = &read_object(def.node, parent, depth, &name);
    }
    current_ = outer;
    template_stack_.pop_back();
  } else {
    if (!name_entry && !default_name) context_.fail(description, "the object has no name");
    std::string name = default_name ? *default_name : std::string();
    if (name_entry) {
      LoadContext::PathScope at(context_, "name");
      name = read_name(name_entry->value);
    }
    // Counted only where an object is really created, so an instance counts once whatever its
    // template chain.
    if (++object_count_ > kMaxObjects) {
      context_.fail(description, "the scene has more than {} objects", kMaxObjects);
    }
    object = &scene_.create_object(std::move(name), parent);
  }

  const bool instance = template_entry != nullptr;
  const MapEntry* overrides = nullptr;
  // Keys apply in the order written. For an instance, position, scale and the like replace what
  // the template set, while components and children are added to the template's.
  for (const MapEntry& e : keys) {
    if (e.key == "template") continue;
    if (e.key == "components") {
      read_components(*object, e.value);
      continue;
    }
    if (e.key == "children") {
      read_object_list(e.value, "children", object, depth + 1);
      continue;
    }
    LoadContext::PathScope at(context_, e.key);
    if (e.key == "name") {
      // Without a template the name was already used to create the object, so only an instance is
      // renamed here.
      if (instance) object->set_name(read_name(e.value));
    } else if (e.key == "active") {
      object->set_active(fields_.read_bool(e.value));
    } else if (e.key == "position") {
      object->set_local_position(fields_.read_vec3(e.value, 0.0f));
    } else if (e.key == "rotation") {
      // One number turns around z, the only axis a flat game usually needs (degrees).
      object->set_local_euler_angles(e.value.IsScalar()
                                         ? Vec3{0.0f, 0.0f, fields_.read_float(e.value)}
                                         : fields_.read_vec3(e.value, 0.0f));
    } else if (e.key == "scale") {
      object->set_local_scale(fields_.read_vec3(e.value, 1.0f));
    } else if (e.key == "set") {
      if (!instance) {
        context_.fail(e.key_node,
                      "\"set\" overrides a template's fields; this object has no "
                      "template");
      }
      // Only remembered for now; the pointer stays good because keys is not changed during the
      // loop.
      overrides = &e;
    } else {
      context_.fail(e.key_node,
                    "unknown key \"{}\" in an object (expected name, active, position, rotation, "
                    "scale, components, children{})",
                    e.key, instance ? ", template, set" : ", template");
    }
  }
  // Overrides go last, so they may reach components and children this entry added too.
  if (overrides) {
    LoadContext::PathScope at(context_, "set");
    read_overrides(*object, overrides->value);
  }
  return *object;
}

// Accepts "- Type" and "- Type: {...}". Since template descriptions come through here again for
// each instance, their components count towards kMaxComponents every time.
void SceneReader::read_components(Object& object, const YAML::Node& list) {
  LoadContext::PathScope at_list(context_, "components");
  context_.expect_list(list, "a list of components");
  if (!list.IsSequence()) return;
  std::size_t index = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++index) {
    const YAML::Node entry = *it;
    context_.spend(entry);
    // The parts are picked by pointer: assigning to a YAML::Node that already refers to data
    // writes through it into the document, which templates read again for every instance.
    std::vector<MapEntry> single;
    const YAML::Node* type_node = &entry;
    const YAML::Node* fields = nullptr;
    if (entry.IsMap() && entry.size() == 1) {
      single = context_.entries(entry, "a component");
      type_node = &single.front().key_node;
      fields = &single.front().value;
    } else if (!entry.IsScalar()) {
      LoadContext::PathScope at(context_, fmt::format("[{}]", index));
      context_.fail(entry,
                    "a component is written \"- Type: {{field: value, ...}}\" or \"- Type\", "
                    "got {}",
                    describe_node(entry));
    }
    const std::string& type_name = type_node->Scalar();
    LoadContext::PathScope at(context_, fmt::format("[{}]", type_name));
    const ComponentType* type = ComponentRegistry::global().find(type_name);
    if (!type) {
      context_.fail(*type_node, "unknown component type \"{}\"{}", type_name,
                    suggest_name(type_name, registered_type_names()));
    }
    if (++component_count_ > kMaxComponents) {
      context_.fail(*type_node, "the scene has more than {} components", kMaxComponents);
    }
    std::unique_ptr<Component> made = type->create();
    if (!made) context_.fail(*type_node, "the {} could not be made", type_name);
    // The object takes ownership, and the reference is kept so the fields can be filled in place.
    Component& component = object.attach(std::move(made));
    // A bare "- Type" still goes through read_fields, with a null node. The false marks a first
    // write; read_overrides passes true.
    fields_.read_fields(component, fields ? *fields : YAML::Node(), false);
  }
}

void SceneReader::read_overrides(Object& instance, const YAML::Node& set) {
  for (const MapEntry& e : context_.entries(set, "overrides by [Child/Path/]Type")) {
    LoadContext::PathScope at(context_, fmt::format("[{}]", e.key));
    context_.spend(e.value);
    // The last slash splits the key: "Arm/Hand/BoxCollider" gives path "Arm/Hand" and type
    // "BoxCollider", while plain "BoxCollider" means the instance itself.
    const std::size_t slash = e.key.rfind('/');
    const std::string path = slash == std::string::npos ? std::string() : e.key.substr(0, slash);
    const std::string type_name = e.key.substr(slash == std::string::npos ? 0 : slash + 1);
    Object* target = &instance;
    if (!path.empty()) {
      std::string problem;
      // The search starts at the instance's children, so the path leaves out the instance's own
      // name. Two objects matching the same path fail the load.
      target = find_unique_object(instance.children(), path, problem);
      if (!target) context_.fail(e.key_node, "{} in the instance", problem);
    }
    const ComponentType* type = ComponentRegistry::global().find(type_name);
    if (!type) {
      context_.fail(e.key_node, "unknown component type \"{}\"{}", type_name,
                    suggest_name(type_name, registered_type_names()));
    }
    // An override changes a component that is already there and does not add one.
    Component* component = target->get(*type);
    if (!component) {
      context_.fail(e.key_node, "\"{}\" has no {} to override", target->path(), type_name);
    }
    fields_.read_fields(*component, e.value, true);
  }
}

// The current file's templates section comes first, so it hides a template file of the same name.
// The name check is needed only past that point, where the name turns into a path.
SceneReader::TemplateDef SceneReader::find_template(const std::string& name, const YAML::Node& at) {
  if (current_) {
    if (auto it = current_->templates.find(name); it != current_->templates.end()) {
      return {current_, it->second};
    }
  }
  if (!is_safe_asset_name(name)) {
    context_.fail(at,
                  "\"{}\" is not a template name (a plain file name in scenes/templates, "
                  "without its .yaml)",
                  name);
  }
  std::string why;
  const SourceFile* file = load_file(template_files_, "templates", name, why);
  if (!file) {
    context_.fail(at, "no template \"{}\" in this file's templates, nor a template file ({})", name,
                  why);
  }
  // For a template file the whole document is the object's description.
  return {file, file->document};
}

// Returned pointers stay valid as the cache grows, because each SourceFile sits behind its own
// unique_ptr. A file enters the cache only once it has been read, parsed and, for a fragment,
// prepared.
const SceneReader::SourceFile* SceneReader::load_file(FileCache& cache, std::string_view folder,
                                                      const std::string& name, std::string& why) {
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  const std::filesystem::path path = content_dir_ / "scenes" / folder / (name + ".yaml");
  auto file = std::make_unique<SourceFile>();
  file->label = path.lexically_normal().string();
  std::string text;
  std::string cause;
  if (!read_text_file(path, text, cause)) {
    why = fmt::format("{}: {}", file->label, cause);
    return nullptr;
  }
  YAML::Mark mark;
  if (!parse_yaml(text, file->document, mark, cause)) {
    // Built by hand because the mark lies in the new file while the context is still in the one
    // that asked for it.
    throw DataError(LoadContext::message(file->label, mark, context_.path(), cause));
  }
  // A fragment is a scene file of its own; a template file is one object's description.
  if (folder == "fragments") {
    // Makes a bad top-level key be reported against the fragment, not against the file including
    // it.
    LoadContext::FileScope in(context_, file->label);
    prepare_file(*file);
  }
  return cache.emplace(name, std::move(file)).first->second.get();
}

// Applies to created and renamed objects alike. A name of 256 bytes passes and one of 257 fails.
std::string SceneReader::read_name(const YAML::Node& node) {
  const std::string& name = context_.scalar(node, "an object name");
  if (name.empty()) context_.fail(node, "the object name is empty");
  if (name.size() > kMaxNameLength) {
    context_.fail(node, "the object name is longer than {} characters", kMaxNameLength);
  }
  if (name.find('/') != std::string::npos) {
    context_.fail(node, "an object name cannot hold '/' (paths use it): \"{}\"", name);
  }
  return name;
}

}  // namespace engine::loader
