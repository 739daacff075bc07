/*
 * Fills a table of objects keyed by C++ type and answers look-ups in it. Init makes its own asset
 * the registry and passes each configured entry to Register. Registering and looking up both reach
 * the table through that one instance, so neither works before Init has run.
 */
#include "core/lifecycle/ServiceLocator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/PerWorld.h"

namespace Zorvo {
namespace {

struct LocatorState {
  engine::Ref<ServiceLocator> instance;
  bool initialized = false;
};

LocatorState& State() {
  static engine::PerWorld<LocatorState> state;
  return *state;
}

}  // namespace

void ServiceLocator::Service::Fields(engine::FieldVisitor& v) {
  v("reference", reference);
  v("mockReference", mockReference);
  v("useMock", useMock);
  v("storedType", storedType);
}

void ServiceLocator::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("services", services);
}

engine::Ref<ServiceLocator> ServiceLocator::Instance() { return State().instance; }

void ServiceLocator::Init() {
  LocatorState& s = State();
  if (s.initialized) return;
  s.initialized = true;
  // Must be set before the loop: Register finds the table through this instance and throws without
  // one.
  s.instance = engine::Ref<ServiceLocator>(this);
  for (const Service& service : services) {
    // The mock is taken only when it is set and useMock is on; with useMock on but no mock, the
    // real reference is registered.
    engine::Ref<ZorvoAsset> chosen =
        service.mockReference && service.useMock ? service.mockReference : service.reference;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(service.storedType);
    if (!type)
      throw std::invalid_argument("ServiceLocator \"" + name() + "\": storedType \"" + service.storedType +
                                  "\" names no type");
    Register(engine::Ref<engine::Object>(chosen.Get()), type->type);
  }
}

ServiceLocator& ServiceLocator::Registry(const char* operation) {
  ServiceLocator* registry = State().instance.Get();
  if (!registry) throw std::logic_error(std::string("ServiceLocator.") + operation + " needs a registry that ran Init");
  return *registry;
}

// A known type keeps its slot and only its object changes, and entries are never erased, so the
// indices held in entryOfName stay valid. A third new type, for example, lands at index 2.
void ServiceLocator::Register(engine::Ref<engine::Object> object, std::type_index type) {
  ServiceLocator& registry = Registry("Register");
  auto& entries = registry.serviceReferences;
  auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == type; });
  if (same != entries.end()) {
    same->second = std::move(object);
    // Does nothing when this name address is already known; otherwise it adds the new address for
    // the same slot.
    registry.entryOfName.emplace(type.name(), static_cast<std::size_t>(same - entries.begin()));
    return;
  }
  entries.emplace_back(type, std::move(object));
  registry.entryOfName.emplace(type.name(), entries.size() - 1);
}

// typeName is passed as a function so that its text is worked out only when the look-up fails.
engine::Ref<engine::Object> ServiceLocator::GetObject(std::type_index type, const std::string& (*typeName)()) {
  ServiceLocator& registry = Registry("Get");
  if (auto it = registry.entryOfName.find(type.name()); it != registry.entryOfName.end())
    return registry.serviceReferences[it->second].second;
  auto& entries = registry.serviceReferences;
  auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == type; });
  if (same == entries.end()) throw std::out_of_range("ServiceLocator: no service is registered as " + typeName());
  registry.entryOfName.emplace(type.name(), static_cast<std::size_t>(same - entries.begin()));
  return same->second;
}

ENGINE_REGISTER_TYPE(ServiceLocator, "Zorvo.ServiceLocator");

}  // namespace Zorvo
