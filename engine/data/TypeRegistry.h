#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"

namespace engine {

class Component;
class Asset;

/// What the engine knows of one class: its full type name as data writes it
/// ("Zorvo.GameController"), how to make one, which per-frame hooks it overrides, and
/// the named methods that data may bind to events.
struct TypeInfo {
  enum class Kind { Component, Asset, Other };
  using Method = std::function<void(Object& target, const Json& argument)>;

  std::string name;
  std::type_index type = typeid(void);
  Kind kind = Kind::Other;
  std::unique_ptr<Object> (*create)() = nullptr;  // null for abstract classes
  bool (*isInstance)(const Object*) = nullptr;
  uint8_t hooks = 0;
  std::map<std::string, Method, std::less<>> methods;

  /// The method bound under this name, or nullptr.
  const Method* FindMethod(std::string_view methodName) const;
};

/// The process-wide type registry. Classes register from a static initialiser in their
/// source file (ENGINE_REGISTER_TYPE); a class used in code without registering gets an
/// entry named after its C++ name ("Ns::Type" written "Ns.Type").
class TypeRegistry {
 public:
  template <class T>
  static TypeInfo& Register(std::string name);
  template <class T>
  static TypeInfo& Ensure();
  /// Binds a named method data can call on a T ("OnClick" on a button's listener list).
  template <class T>
  static void RegisterMethod(std::string methodName, std::function<void(T&, const Json&)> method);

  /// The method data may call under this name on `target`: bound on its dynamic type, or
  /// else on a registered type it is an instance of (a base class), the first such type
  /// by name. Nullptr when none binds it.
  static const TypeInfo::Method* FindMethodFor(const Object& target, std::string_view methodName);

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  /// The entry of an object's dynamic type, or nullptr when it never registered.
  static const TypeInfo* Of(const Object& object);
  /// The full type name of an object's dynamic type (registered name, else its C++ name).
  static std::string NameOf(const Object& object);
  static std::string DefaultName(std::type_index type);

 private:
  static TypeInfo& Slot(std::type_index type);
  static void Index(TypeInfo& info, std::string oldName);
  template <class T>
  static void Fill(TypeInfo& info);
};

template <class T>
void TypeRegistry::Fill(TypeInfo& info) {
  info.type = typeid(T);
  if constexpr (std::is_base_of_v<Component, T>)
    info.kind = TypeInfo::Kind::Component;
  else if constexpr (std::is_base_of_v<Asset, T>)
    info.kind = TypeInfo::Kind::Asset;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && std::is_base_of_v<Object, T>)
    info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
  if constexpr (std::is_base_of_v<Component, T>) info.hooks = HookMaskOf<T>();
}

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
  TypeInfo& info = Slot(typeid(T));
  std::string old = info.name;
  Fill<T>(info);
  info.name = std::move(name);
  Index(info, std::move(old));
  return info;
}

template <class T>
TypeInfo& TypeRegistry::Ensure() {
  TypeInfo& info = Slot(typeid(T));
  if (info.isInstance == nullptr) {
    Fill<T>(info);
    if (info.name.empty()) {
      info.name = DefaultName(typeid(T));
      Index(info, {});
    }
  }
  return info;
}

template <class T>
void TypeRegistry::RegisterMethod(std::string methodName, std::function<void(T&, const Json&)> method) {
  TypeInfo& info = Ensure<T>();
  info.methods[std::move(methodName)] = [method = std::move(method)](Object& target, const Json& argument) {
    method(dynamic_cast<T&>(target), argument);
  };
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
/// Registers a class under its full type name, from its source file.
#define ENGINE_REGISTER_TYPE(Type, Name)                             \
  static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = \
      (::engine::TypeRegistry::Register<Type>(Name), true)
