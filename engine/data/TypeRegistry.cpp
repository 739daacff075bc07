/*
 * Keeps one process-wide table of type descriptions, reachable by C++ type or by registered name.
 * The type map owns the entries and the name map points into them, so both lookups reach the same
 * TypeInfo. Registration takes a slot, has the header's templates fill it, and then indexes its
 * name.
 */
#include "engine/data/TypeRegistry.h"

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {
namespace {

struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
};

// Built on the first call, so static initialisers in other source files can register in whatever
// order they run.
Registry& GetRegistry() {
  // Not reset per world: types register once per process, from code.
  static Registry registry;
  return registry;
}

}  // namespace

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view methodName) const {
  auto it = methods.find(methodName);
  return it == methods.end() ? nullptr : &it->second;
}

// Entries live on the heap, so the references handed out and the pointers in byName survive a
// rehash of byType.
TypeInfo& TypeRegistry::Slot(std::type_index type) {
  auto& slot = GetRegistry().byType[type];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->type = type;
  }
  return *slot;
}

void TypeRegistry::Index(TypeInfo& info, std::string oldName) {
  auto& byName = GetRegistry().byName;
  if (!oldName.empty() && oldName != info.name) {
    auto it = byName.find(oldName);
    // The old name may meanwhile belong to another type, whose entry must stay.
    if (it != byName.end() && it->second == &info) byName.erase(it);
  }
  byName[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& byName = GetRegistry().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& byType = GetRegistry().byType;
  auto it = byType.find(type);
  // A slot without isInstance has not been filled yet and counts as unregistered.
  return it == byType.end() || !it->second->isInstance ? nullptr : it->second.get();
}

const TypeInfo::Method* TypeRegistry::FindMethodFor(const Object& target, std::string_view methodName) {
  if (const TypeInfo* own = Of(target))
    if (const TypeInfo::Method* m = own->FindMethod(methodName)) return m;
  for (const auto& [name, info] : GetRegistry().byName)
    if (info->isInstance && info->isInstance(&target))
      if (const TypeInfo::Method* m = info->FindMethod(methodName)) return m;
  return nullptr;
}

const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

std::string TypeRegistry::NameOf(const Object& object) {
  if (const TypeInfo* info = Of(object)) return info->name;
  return DefaultName(typeid(object));
}

std::string TypeRegistry::DefaultName(std::type_index type) {
  std::string name = detail::DemangledName(type.name());
  std::string dotted;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only a double colon becomes a dot: "A::B::C" gives "A.B.C".
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

}  // namespace engine
