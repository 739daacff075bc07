#include "core/messages/OneTimeHandlers.h"

#include <algorithm>

namespace Zorvo {

void OneTimeHandlersContainer::Register(std::type_index type, const void* key, Action action) {
  auto& entries = oneTimeMessageHandlers[type];
  bool present = std::any_of(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
  if (!present) entries.push_back({key, std::move(action)});
}

void OneTimeHandlersContainer::HandleMessage(std::type_index type, const Message& message) {
  auto it = oneTimeMessageHandlers.find(type);
  if (it == oneTimeMessageHandlers.end()) return;
  // Copied so an action may register for other types; a throw leaves the set in place.
  std::vector<Entry> entries = it->second;
  for (const Entry& e : entries) e.action(message);
  oneTimeMessageHandlers[type].clear();
}

}  // namespace Zorvo
