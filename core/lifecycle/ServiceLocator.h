#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

/// The type-keyed registry of shared models and controllers. Its entries (asset data)
/// are registered once per process when the first GameController is created; scene
/// components may register themselves later.
class ServiceLocator : public ZorvoAsset {
 public:
  /// One entry: the object, an optional replacement used when `useMock` is set, and the
  /// full type name ("Zorvo.GameStateManager") to register it under.
  struct Service {
    engine::Ref<ZorvoAsset> reference;
    engine::Ref<ZorvoAsset> mockReference;
    bool useMock = false;
    std::string storedType;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<Service> services;

  /// Registers every entry, once per process; a type name that names no type is an error.
  void Init();
  /// Stores the object under the type, replacing an earlier entry of that type.
  static void Register(engine::Ref<engine::Object> object, std::type_index type);
  template <class T>
  static void Register(engine::Ref<engine::Object> object) {
    Register(std::move(object), std::type_index(typeid(T)));
  }
  /// The object registered under T, as a T (unset when it is not one); a type never
  /// registered throws std::out_of_range.
  template <class T>
  static engine::Ref<T> Get() {
    return GetObject(std::type_index(typeid(T)), &TypeName<T>).template As<T>();
  }
  /// The asset that ran Init, or unset.
  static engine::Ref<ServiceLocator> Instance();

  void Fields(engine::FieldVisitor& v) override;

 private:
  // T's full type name, worked out on its first use. A plain static: a type's name is
  // the same for the whole process.
  template <class T>
  static const std::string& TypeName() {
    static const std::string name = engine::TypeRegistry::DefaultName(typeid(T));
    return name;
  }
  // The object under `type`; `typeName` names it in the error when there is none.
  static engine::Ref<engine::Object> GetObject(std::type_index type, const std::string& (*typeName)());
  static ServiceLocator& Registry(const char* operation);

  // The entries, one per type, and where each type's entry is found by the address of
  // its type's name: a look-up hashes a pointer, not the type's mangled name. A type whose
  // name is at another address (its type_info copied into another module) is found by
  // comparing types, once, and its address added.
  std::vector<std::pair<std::type_index, engine::Ref<engine::Object>>> serviceReferences;
  std::unordered_map<const char*, std::size_t> entryOfName;
};

}  // namespace Zorvo
