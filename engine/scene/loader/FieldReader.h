// Writes component fields from scene data, through the reflection each component type gives.
// Values are checked strictly (a float field takes a finite number, an enum one of its names, a
// colour "#rrggbb", "#rrggbbaa" or [r, g, b, a]); references to objects and components are
// recorded for the ReferenceResolver, and clips and particle presets are resolved at once
// through the asset catalogue.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <optional>

#include "engine/math/Vec.h"

namespace engine {
class Assets;
class Component;
struct FieldInfo;
}  // namespace engine

namespace engine::loader {

class LoadContext;
class ReferenceResolver;

// The longest list a field may hold. Scenes use a few dozen elements at most.
inline constexpr std::size_t kMaxListLength = 4096;

class FieldReader {
 public:
  FieldReader(LoadContext& context, ReferenceResolver& references, Assets& assets);

  // Sets the fields given in a component's map ({field: value, ...}); `enabled` is the
  // component's own flag. `overriding`: the fields may have been written before (a template
  // instance overrides its template), so earlier references to them are dropped.
  void read_fields(Component& component, const YAML::Node& fields, bool overriding);

  bool read_bool(const YAML::Node& node) const;
  // A finite number that fits a float.
  float read_float(const YAML::Node& node) const;
  // [x, y] or [x, y, z]; two numbers leave z at `default_z`.
  Vec3 read_vec3(const YAML::Node& node, float default_z) const;

 private:
  void read_field(Component& component, const FieldInfo& field, const YAML::Node& value,
                  bool overriding);
  void read_value(Component& component, const FieldInfo& field, void* at, const YAML::Node& value,
                  std::optional<std::size_t> index);
  void read_reference(Component& component, const FieldInfo& field, void* at,
                      const YAML::Node& value, std::optional<std::size_t> index);
  int read_int(const YAML::Node& node) const;
  int read_enum(const FieldInfo& field, const YAML::Node& node) const;
  Color read_color(const YAML::Node& node) const;

  LoadContext& context_;
  ReferenceResolver& references_;
  Assets& assets_;
};

}  // namespace engine::loader
