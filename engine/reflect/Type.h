// Reflection: each component type describes its fields and bindable operations once, in a static
// describe() next to its declaration. Scene loading, button bindings, press buttons, animation
// events and tests all read that one description.
//
//   class BowlCol : public engine::Component {
//    public:
//     ENGINE_COMPONENT(BowlCol)
//     engine::List<engine::Ref<engine::Object>> BowlItems;
//     void Next();
//     static void describe(engine::TypeBuilder<BowlCol>& t) {
//       t.field("BowlItems", &BowlCol::BowlItems);
//       t.op("Next", &BowlCol::Next);
//     }
//   };
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Object;
class Sequence;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  Enum,       // an enum stored as its underlying int, written in data by name
  Object,     // Ref<Object>
  Component,  // Ref<SomeComponent>
  Sprite,     // SpriteRef
  Sound,      // SoundRef
  Clip,       // ClipRef
  Particles,  // ParticlesRef
};

std::string_view field_kind_name(FieldKind kind);

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool is_list = false;
  // Enum fields: the data names, in the order of the enum's values (0, 1, 2, ...).
  std::vector<std::string> enum_names;
  // List fields whose entries stand for fixed slots (one per theme, say): the slots' names, in
  // entry order. The loader refuses such a list unless it has exactly one entry per slot.
  std::vector<std::string> slots;
  // Component fields: the kind's name ("BoxCollider") and the check that a component fits.
  // For Ref<Component> the kind is empty: any component fits.
  std::string component_kind;
  // String fields that name an operation: the component field (the same element, for lists)
  // whose component must have it. The loader checks the name once the scene is built.
  std::string operation_of;
  std::function<bool(const engine::Component&)> accepts;

  // Address of the member in a component (the field itself, or the List for list fields).
  std::function<void*(engine::Component&)> address;
  // List fields: resize the list and reach its elements.
  std::function<void(void* list, std::size_t n)> list_resize;
  std::function<std::size_t(void* list)> list_size;
  std::function<void*(void* list, std::size_t i)> list_element;
  // Component fields: point the Ref (field or element) at a component; false when it does not fit.
  std::function<bool(void* ref, engine::Component* target)> set_component;
  // Component fields: the target of the Ref (field or element), null when unset or gone.
  std::function<engine::Component*(void* ref)> get_component;
};

struct OpInfo {
  std::string name;
  bool takes_int = false;
  // Calls the operation; a sequence operation is started on the component.
  std::function<void(engine::Component&, int)> invoke;
};

class ComponentType {
 public:
  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  const FieldInfo* field(std::string_view name) const;
  const OpInfo* op(std::string_view name) const;

  std::unique_ptr<engine::Component> create() const;
  std::unique_ptr<engine::Component> copy(const engine::Component& c) const;
  bool is_instance(const engine::Component& c) const { return is_instance_(c); }

  template <typename T>
  static ComponentType make(std::string name);

 private:
  template <typename T>
  friend class TypeBuilder;

  std::string name_;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
  std::function<std::unique_ptr<engine::Component>()> create_;
  std::function<std::unique_ptr<engine::Component>(const engine::Component&)> copy_;
  std::function<bool(const engine::Component&)> is_instance_;
};

namespace detail {

template <typename M>
struct FieldTraits {
  static constexpr bool is_enum = std::is_enum_v<M>;
  static constexpr FieldKind kind() {
    if constexpr (std::is_same_v<M, bool>)
      return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>)
      return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
      return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
      return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>)
      return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>)
      return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Color>)
      return FieldKind::Color;
    else if constexpr (std::is_same_v<M, SpriteRef>)
      return FieldKind::Sprite;
    else if constexpr (std::is_same_v<M, SoundRef>)
      return FieldKind::Sound;
    else if constexpr (std::is_same_v<M, ClipRef>)
      return FieldKind::Clip;
    else if constexpr (std::is_same_v<M, ParticlesRef>)
      return FieldKind::Particles;
    else if constexpr (std::is_enum_v<M>) {
      static_assert(sizeof(M) == sizeof(int), "enum fields must be int-sized");
      return FieldKind::Enum;
    } else {
      static_assert(sizeof(M) == 0,
                    "this member type cannot be a scene field: use bool, int, float, std::string, "
                    "Vec2, Vec3, Color, an enum, Ref<Object>, Ref<SomeComponent>, an asset ref, "
                    "or a List of one of these");
      return FieldKind::Int;
    }
  }
};

template <typename C>
struct FieldTraits<Ref<C>> {
  static constexpr bool is_enum = false;
  static constexpr FieldKind kind() {
    if constexpr (std::is_same_v<C, Object>)
      return FieldKind::Object;
    else
      return FieldKind::Component;
  }
};

template <typename M>
struct ListTraits {
  static constexpr bool is_list = false;
  using Element = M;
};
template <typename E>
struct ListTraits<List<E>> {
  static constexpr bool is_list = true;
  using Element = E;
};

template <typename E>
void fill_component_access(FieldInfo& info) {
  if constexpr (FieldTraits<E>::kind() == FieldKind::Component) {
    using C = std::remove_pointer_t<decltype(std::declval<E>().get())>;
    if constexpr (std::is_same_v<C, engine::Component>) {
      // Ref<Component> takes a component of any kind (button and press-button targets): the
      // kind is left empty and the data names it next to the object.
      info.accepts = [](const engine::Component&) { return true; };
    } else {
      info.component_kind = C::static_type().name();
      info.accepts = [](const engine::Component& c) {
        return dynamic_cast<const C*>(&c) != nullptr;
      };
    }
    info.set_component = [](void* ref, engine::Component* target) {
      auto* typed = dynamic_cast<C*>(target);
      if (target && !typed) return false;
      static_cast<E*>(ref)->reset(typed);
      return true;
    };
    info.get_component = [](void* ref) -> engine::Component* {
      return static_cast<E*>(ref)->get();
    };
  }
}

}  // namespace detail

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // A field set from scene data. Enum fields also need their data names (see the overload).
  template <typename M>
  TypeBuilder& field(std::string name, M T::*member) {
    return add_field<M>(std::move(name), member, {});
  }

  template <typename M>
  TypeBuilder& field(std::string name, M T::*member, std::vector<std::string> enum_names) {
    return add_field<M>(std::move(name), member, std::move(enum_names));
  }

  // A list field with one entry per slot, in the order of `slots` (see FieldInfo::slots).
  template <typename E>
  TypeBuilder& slotted_list(std::string name, List<E> T::*member, std::vector<std::string> slots) {
    add_field<List<E>>(std::move(name), member, {});
    type_.fields_.back().slots = std::move(slots);
    return *this;
  }

  // A string field (or list) naming an operation of the component in `target_field`, as a
  // button's action does: a name that component has not is a load error, not a failed press.
  template <typename M>
  TypeBuilder& operation_field(std::string name, M T::*member, std::string target_field) {
    add_field<M>(std::move(name), member, {});
    type_.fields_.back().operation_of = std::move(target_field);
    return *this;
  }

  // A bindable operation: void(), void(int), Sequence() or Sequence(int).
  template <typename R, typename... A>
  TypeBuilder& op(std::string name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) == 0 || (sizeof...(A) == 1 && (std::is_same_v<A, int> && ...)),
                  "a bindable operation takes no argument or one int");
    OpInfo info;
    info.name = std::move(name);
    info.takes_int = sizeof...(A) == 1;
    info.invoke = [fn](engine::Component& c, int arg) {
      T& self = static_cast<T&>(c);
      if constexpr (std::is_same_v<R, void>) {
        if constexpr (sizeof...(A) == 1)
          (self.*fn)(arg);
        else
          (self.*fn)();
      } else {
        static_assert(std::is_same_v<R, Sequence>, "a bindable operation returns void or Sequence");
        if constexpr (sizeof...(A) == 1)
          self.start((self.*fn)(arg));
        else
          self.start((self.*fn)());
      }
    };
    type_.ops_.push_back(std::move(info));
    return *this;
  }

 private:
  template <typename M>
  TypeBuilder& add_field(std::string name, M T::*member, std::vector<std::string> enum_names) {
    using Element = typename detail::ListTraits<M>::Element;
    FieldInfo info;
    info.name = std::move(name);
    info.kind = detail::FieldTraits<Element>::kind();
    info.is_list = detail::ListTraits<M>::is_list;
    info.enum_names = std::move(enum_names);
    info.address = [member](engine::Component& c) -> void* {
      return &(static_cast<T&>(c).*member);
    };
    if constexpr (detail::ListTraits<M>::is_list) {
      info.list_resize = [](void* l, std::size_t n) { static_cast<M*>(l)->resize(n); };
      info.list_size = [](void* l) { return static_cast<std::size_t>(static_cast<M*>(l)->size()); };
      info.list_element = [](void* l, std::size_t i) -> void* {
        return &static_cast<M*>(l)->items()[i];
      };
    }
    detail::fill_component_access<Element>(info);
    type_.fields_.push_back(std::move(info));
    return *this;
  }

  ComponentType& type_;
};

template <typename T>
ComponentType ComponentType::make(std::string name) {
  ComponentType type;
  type.name_ = std::move(name);
  type.create_ = [] { return std::make_unique<T>(); };
  type.copy_ = [](const engine::Component& c) -> std::unique_ptr<engine::Component> {
    return std::make_unique<T>(static_cast<const T&>(c));
  };
  type.is_instance_ = [](const engine::Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  };
  TypeBuilder<T> builder(type);
  T::describe(builder);
  return type;
}

// Component types by name, for the scene loader. Types are added by the registration lists
// (register_builtin_components, the game's own list), never by static initialisers, so nothing
// depends on link order.
class ComponentRegistry {
 public:
  static ComponentRegistry& global();
  void add(const ComponentType& type);
  template <typename T>
  void add() {
    add(T::static_type());
  }
  const ComponentType* find(std::string_view name) const;
  std::vector<const ComponentType*> all() const { return types_; }

 private:
  std::vector<const ComponentType*> types_;
};

}  // namespace engine

// Declares a component's type description. Put it first in the class body; the class provides
// `static void describe(engine::TypeBuilder<T>&)`.
#define ENGINE_COMPONENT(T)                                                           \
  static const ::engine::ComponentType& static_type() {                               \
    static const ::engine::ComponentType type = ::engine::ComponentType::make<T>(#T); \
    return type;                                                                      \
  }                                                                                   \
  const ::engine::ComponentType& type() const override {                              \
    return static_type();                                                             \
  }
