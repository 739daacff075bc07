/*
 * Supplies the non-template support behind Ref and FastCast: the throw for a failed dereference,
 * with a readable type name, and a per-thread count of casts that missed the cache.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

std::string DemangledName(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so the deleter is std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the mangled text is used, so the message still names the type.
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void ThrowDeadReference(bool wasSet, const char* typeName) {
  std::string type = DemangledName(typeName);
  if (wasSet) throw DeadReferenceError("the " + type + " this handle refers to has been destroyed");
  throw DeadReferenceError("a handle to a " + type + " was used before it was set");
}

}  // namespace engine::detail

namespace engine::detail {
namespace {
// Per thread, like the cast caches it counts for.
thread_local int64_t tHierarchySearches = 0;
}  // namespace

int64_t HierarchySearches() noexcept { return tHierarchySearches; }

void CountHierarchySearch() noexcept { ++tHierarchySearches; }

}  // namespace engine::detail
