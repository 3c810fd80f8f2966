/*
 * Fills a component's fields from a YAML map, going from read_fields through read_field, which
 * handles lists, to read_value, which converts one value by its kind. Plain values are written
 * straight into the component. References and operation names are handed to the ReferenceResolver
 * instead, because what they name may not be built yet. Errors go through context_.fail, which
 * does not return; that is why several readers end with it instead of a return, and why a
 * component can be left partly written when loading stops.
 */
#include "engine/scene/loader/FieldReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/data/LoadContext.h"
#include "engine/scene/loader/ReferenceResolver.h"
#include "engine/data/YamlUtil.h"

namespace engine::loader {

namespace {

std::string field_names(const ComponentType& type) {
  std::string out;
  for (const FieldInfo& f : type.fields()) {
    if (!out.empty()) out += ", ";
    out += f.name;
  }
  return out.empty() ? std::string("none") : out;
}

// Feeds the spelling suggestions, so it also offers "enabled", which read_fields accepts although
// it need not be a reflected field.
std::vector<std::string> field_name_list(const ComponentType& type) {
  std::vector<std::string> out;
  for (const FieldInfo& f : type.fields()) out.push_back(f.name);
  out.emplace_back("enabled");
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa"; none for anything else.
std::optional<Color> parse_hex_color(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // The digit pairs start at index 1, 3, 5 and, in the nine-character form, 7; in the shorter form
  // alpha stays 1. "#ff8000" gives 1, 128/255 (about 0.502) and 0.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = hex_digit(text[1 + i * 2]);
    const int lo = hex_digit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

FieldReader::FieldReader(LoadContext& context, ReferenceResolver& references, Assets& assets)
    : context_(context), references_(references), assets_(assets) {}

void FieldReader::read_fields(Component& component, const YAML::Node& fields, bool overriding) {
  const ComponentType& type = component.type();
  for (const MapEntry& e : context_.entries(fields, "the component's fields")) {
    LoadContext::PathScope at(context_, e.key);
    context_.spend(e.value);
    // Reflected fields are looked up first, so a type with its own field called "enabled" gets
    // that one set instead of the component's flag.
    if (const FieldInfo* f = type.field(e.key)) {
      read_field(component, *f, e.value, overriding);
    } else if (e.key == "enabled") {
      component.set_enabled(read_bool(e.value));
    } else {
      context_.fail(e.key_node, "{} has no field \"{}\"{} (its fields: {})", type.name(), e.key,
                    suggest_name(e.key, field_name_list(type)), field_names(type));
    }
  }
}

void FieldReader::read_field(Component& component, const FieldInfo& field, const YAML::Node& value,
                             bool overriding) {
  // Earlier references to this field would still be written when the resolver runs. If a template
  // lists three objects and the instance one, entries 1 and 2 would lie past the end of the new
  // list; if the instance gives an empty value, the old target would come back.
  if (overriding && (field.kind == FieldKind::Object || field.kind == FieldKind::Component)) {
    references_.forget(component, field);
  }
  void* at = field.address(component);
  if (!field.is_list) {
    read_value(component, field, at, value, std::nullopt);
    return;
  }
  context_.expect_list(value, fmt::format("a list of {}", field_kind_name(field.kind)));
  // A value that passes expect_list without being a sequence counts as an empty list.
  const std::size_t n = value.IsSequence() ? value.size() : 0;
  // Checked before the resize, so an oversized list is refused without allocating its elements.
  if (n > kMaxListLength) {
    context_.fail(value, "the list has {} elements; at most {} are allowed", n, kMaxListLength);
  }
  // A field with slots has a fixed length, so a shorter list, even an empty one, is refused rather
  // than partly filled.
  if (!field.slots.empty() && n != field.slots.size()) {
    context_.fail(value, "the list has {} entries; it needs one for each of {}, in that order", n,
                  fmt::join(field.slots, ", "));
  }
  context_.spend(value, n);
  // Emptied first so that no element keeps a value from the component's defaults.
  field.list_resize(at, 0);
  field.list_resize(at, n);
  std::size_t i = 0;
  for (auto it = value.begin(); it != value.end() && i < n; ++it, ++i) {
    // The index goes into the error path and into any recorded reference, which keeps it instead
    // of the element's address because a later override can resize the list.
    LoadContext::PathScope element(context_, fmt::format("[{}]", i));
    read_value(component, field, field.list_element(at, i), *it, i);
  }
}

// The pointer must lead to storage of the type that field.kind stands for, since the casts do not
// check it. The index is the element's place in a list field and is empty for a single value.
// Kinds without a case leave the switch and fail.
void FieldReader::read_value(Component& component, const FieldInfo& field, void* at,
                             const YAML::Node& value, std::optional<std::size_t> index) {
  switch (field.kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(at) = read_bool(value);
      return;
    case FieldKind::Int:
      *static_cast<int*>(at) = read_int(value);
      return;
    case FieldKind::Float:
      *static_cast<float*>(at) = read_float(value);
      return;
    case FieldKind::String:
      *static_cast<std::string*>(at) =
          value.IsNull() ? std::string() : context_.scalar(value, "a text");
      // The text names an operation on the component held by another field. That target may still
      // be unresolved, so the name is only recorded here and checked once the references are in
      // place.
      if (!field.operation_of.empty()) {
        references_.add_operation(
            {&component, &field, index, context_.file(), mark_of(value), context_.path()});
      }
      return;
    case FieldKind::Vec2:
      if (!value.IsSequence() || value.size() != 2) {
        context_.fail(value, "expected [x, y], got {}", describe_node(value));
      }
      *static_cast<Vec2*>(at) = Vec2{read_float(value[0]), read_float(value[1])};
      return;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(at) = read_vec3(value, 0.0f);
      return;
    case FieldKind::Color:
      *static_cast<Color*>(at) = read_color(value);
      return;
    case FieldKind::Enum: {
      // Enum fields are int-sized (the reflection checks it); copied so no enum is read as int.
      const int v = read_enum(field, value);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case FieldKind::Object:
    case FieldKind::Component:
      read_reference(component, field, at, value, index);
      return;
    case FieldKind::Sprite:
      // Only the name is stored; unlike a clip or particle preset, it is not looked up here.
      static_cast<SpriteRef*>(at)->name =
          value.IsNull() ? std::string() : context_.scalar(value, "a sprite name");
      return;
    case FieldKind::Sound:
      static_cast<SoundRef*>(at)->name =
          value.IsNull() ? std::string() : context_.scalar(value, "a sound name");
      return;
    case FieldKind::Clip: {
      // Cleared first, so an empty value removes a clip set earlier, for example by a template.
      auto* ref = static_cast<ClipRef*>(at);
      *ref = ClipRef{};
      if (value.IsNull()) return;
      std::string error;
      ref->name = context_.scalar(value, "a clip name");
      ref->clip = assets_.clip(ref->name, error);
      if (!ref->clip) context_.fail_at(value, error);
      return;
    }
    case FieldKind::Particles: {
      auto* ref = static_cast<ParticlesRef*>(at);
      *ref = ParticlesRef{};
      if (value.IsNull()) return;
      std::string error;
      ref->name = context_.scalar(value, "a particle preset name");
      ref->preset = assets_.particles(ref->name, error);
      if (!ref->preset) context_.fail_at(value, error);
      return;
    }
  }
  context_.fail(value, "fields of kind {} cannot be read from data", field_kind_name(field.kind));
}

void FieldReader::read_reference(Component& component, const FieldInfo& field, void* at,
                                 const YAML::Node& value, std::optional<std::size_t> index) {
  const bool is_object = field.kind == FieldKind::Object;
  // An empty value leaves the reference unset.
  if (value.IsNull()) {
    if (is_object)
      static_cast<Ref<Object>*>(at)->reset();
    else
      field.set_component(at, nullptr);
    return;
  }

  // The location is captured now because the context will have moved on by the time the reference
  // is resolved and may have to be reported.
  ReferenceResolver::Pending p;
  p.component = &component;
  p.field = &field;
  p.index = index;
  p.owner = &component.object();
  p.file = context_.file();
  p.mark = mark_of(value);
  p.value_path = context_.path();

  // Picked by pointer, never by assigning YAML::Nodes (that would write into the document).
  const YAML::Node* path_node = &value;
  // Lives outside the block below because path_node may point into one of its entries until the
  // path is read.
  std::vector<MapEntry> parts;
  if (!is_object && value.IsMap()) {
    // {object: Bowl, component: BoxCollider}; the kind may be left out when the field has one.
    parts = context_.entries(value, "a component reference");
    // Null means no "object" key has been seen yet, so a map without one gets its own message.
    path_node = nullptr;
    for (const MapEntry& e : parts) {
      if (e.key == "object") {
        path_node = &e.value;
      } else if (e.key == "component") {
        const std::string& kind = context_.scalar(e.value, "a component type name");
        p.component_type = ComponentRegistry::global().find(kind);
        if (!p.component_type) context_.fail(e.value, "unknown component type \"{}\"", kind);
      } else {
        context_.fail(e.key_node,
                      "unknown key \"{}\" in a component reference (expected object, component)",
                      e.key);
      }
    }
    if (!path_node) {
      context_.fail(value,
                    "a component reference needs \"object\": {{object: Path, component: "
                    "Kind}}");
    }
  }
  p.object_path = context_.scalar(*path_node, is_object ? "an object path (\"Bowl/Layer0\")"
                                                        : "an object path or {object, component}");
  if (p.object_path.empty()) context_.fail(*path_node, "the object path is empty");
  // With no kind from the data or from the field, the resolver would have nothing to pick a
  // component by. A bare path is enough when the field declares a kind.
  if (!is_object && !p.component_type && field.component_kind.empty()) {
    context_.fail(value,
                  "this field takes a component of any kind: name it, as in {{object: {}, "
                  "component: Kind}}",
                  p.object_path);
  }
  references_.add(std::move(p));
}

bool FieldReader::read_bool(const YAML::Node& node) const {
  if (node.IsScalar()) {
    if (const auto b = parse_bool(node.Scalar())) return *b;
  }
  context_.fail(node, "expected true or false, got {}", describe_node(node));
}

// When parse_int refuses, the second parse only picks the message: 3000000000 is whole and
// therefore out of range, while 2.5 differs from its truncation 2 and is not a whole number.
int FieldReader::read_int(const YAML::Node& node) const {
  if (node.IsScalar()) {
    if (const auto i = parse_int(node.Scalar())) return *i;
    if (const auto d = parse_number(node.Scalar())) {
      if (std::trunc(*d) == *d) {
        context_.fail(node, "the number {} is out of range for an integer", node.Scalar());
      }
      context_.fail(node, "expected a whole number, got {}", describe_node(node));
    }
  }
  context_.fail(node, "expected an integer, got {}", describe_node(node));
}

float FieldReader::read_float(const YAML::Node& node) const {
  if (node.IsScalar()) {
    if (const auto d = parse_number(node.Scalar())) {
      // Compared as a double before the cast: 1e39 is a valid double but lies beyond the largest
      // float, about 3.4e38, and converting it would be undefined behaviour.
      if (*d > static_cast<double>(std::numeric_limits<float>::max()) ||
          *d < -static_cast<double>(std::numeric_limits<float>::max())) {
        context_.fail(node, "the number {} is too large", node.Scalar());
      }
      return static_cast<float>(*d);
    }
  }
  context_.fail(node, "expected a number, got {}", describe_node(node));
}

Vec3 FieldReader::read_vec3(const YAML::Node& node, float default_z) const {
  if (!node.IsSequence() || node.size() < 2 || node.size() > 3) {
    context_.fail(node, "expected [x, y] or [x, y, z], got {}", describe_node(node));
  }
  Vec3 v{0.0f, 0.0f, default_z};
  v.x = read_float(node[0]);
  v.y = read_float(node[1]);
  if (node.size() == 3) v.z = read_float(node[2]);
  return v;
}

// The result is the name's position in enum_names, so the names must follow enumerators numbered
// from 0 without gaps: the third name gives 2. The match is exact, including case.
int FieldReader::read_enum(const FieldInfo& field, const YAML::Node& node) const {
  std::string names;
  for (const std::string& n : field.enum_names) names += (names.empty() ? "" : ", ") + n;
  if (node.IsScalar()) {
    for (std::size_t i = 0; i < field.enum_names.size(); ++i) {
      if (field.enum_names[i] == node.Scalar()) return static_cast<int>(i);
    }
    context_.fail(node, "unknown value \"{}\"{} (expected one of: {})", node.Scalar(),
                  suggest_name(node.Scalar(), field.enum_names), names);
  }
  context_.fail(node, "expected one of: {}; got {}", names, describe_node(node));
}

Color FieldReader::read_color(const YAML::Node& node) const {
  // A scalar that is no hex colour and a list of the wrong length both run on to the general
  // message at the end.
  if (node.IsScalar()) {
    if (const auto c = parse_hex_color(node.Scalar())) return *c;
  } else if (node.IsSequence() && (node.size() == 3 || node.size() == 4)) {
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < node.size(); ++i) {
      channels[i] = read_float(node[i]);
      // This also refuses the 0 to 255 notation: [255, 128, 0] stops at its first channel. With
      // three channels alpha stays 1.
      if (channels[i] < 0.0f || channels[i] > 1.0f) {
        context_.fail(node[i], "a colour channel is between 0 and 1, got {}", node[i].Scalar());
      }
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  } else if (node.IsNull()) {
    // The usual slip: an unquoted #rrggbb is a YAML comment, so the value is empty.
    context_.fail(node,
                  "expected a colour; write \"#rrggbb\" in quotes (an unquoted # starts a "
                  "comment)");
  }
  context_.fail(node,
                "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1), "
                "got {}",
                describe_node(node));
}

}  // namespace engine::loader
