/*
 * Finds fields and operations inside a component type, and component types inside the registry, by
 * scanning in order for an exact name; a miss gives null. Creating and copying go through the
 * functions that ComponentType::make stored for the concrete type, so they need a type built by
 * make.
 */
#include "engine/reflect/Type.h"

#include "engine/scene/Component.h"

namespace engine {

std::string_view field_kind_name(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "vec2";
    case FieldKind::Vec3: return "vec3";
    case FieldKind::Color: return "color";
    case FieldKind::Enum: return "enum";
    case FieldKind::Object: return "object";
    case FieldKind::Component: return "component";
    case FieldKind::Sprite: return "sprite";
    case FieldKind::Sound: return "sound";
    case FieldKind::Clip: return "clip";
    case FieldKind::Particles: return "particles";
  }
  // Reached only by a number outside the enumerators, such as a cast integer.
  return "?";
}

std::unique_ptr<Component> ComponentType::create() const { return create_(); }

std::unique_ptr<Component> ComponentType::copy(const Component& c) const { return copy_(c); }

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (const FieldInfo& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const OpInfo* ComponentType::op(std::string_view name) const {
  for (const OpInfo& o : ops_) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

// A known name has its pointer replaced in place, so names stay unique and keep their position.
// Only the address is kept: the type must outlive its use here, as the static from static_type()
// does.
void ComponentRegistry::add(const ComponentType& type) {
  for (const ComponentType*& t : types_) {
    if (t->name() == type.name()) {
      t = &type;
      return;
    }
  }
  types_.push_back(&type);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  for (const ComponentType* t : types_) {
    if (t->name() == name) return t;
  }
  return nullptr;
}

}  // namespace engine
