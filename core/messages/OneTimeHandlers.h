#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"

namespace Zorvo {

/// Actions to run once at the next message of a type. An action is identified by a key
/// the registrant chooses, so registering the same action twice keeps one.
class OneTimeHandlersContainer {
 public:
  using Action = std::function<void(const Message&)>;

  /// Adds the action under `key` for `type` unless an action with that key is already there.
  void Register(std::type_index type, const void* key, Action action);
  /// Runs the type's actions in registration order, then clears them. If one throws, the
  /// rest do not run and all stay registered.
  void HandleMessage(std::type_index type, const Message& message);

 private:
  struct Entry {
    const void* key;
    Action action;
  };
  std::unordered_map<std::type_index, std::vector<Entry>> oneTimeMessageHandlers;
};

/// Base of scene components that react once to chosen messages.
class MessageHandlerComponent : public ZorvoBehaviour, public IMessageHandler {
 public:
  void OnMessage(const Message& message) override { handlers.HandleMessage(message.Type(), message); }

 protected:
  void RegisterOneTimeHandler(std::type_index type, const void* key, OneTimeHandlersContainer::Action action) {
    handlers.Register(type, key, std::move(action));
  }
  OneTimeHandlersContainer handlers;
};

/// Base of configuration assets that react once to chosen messages.
class MessageHandlerAsset : public ZorvoAsset, public IMessageHandler {
 public:
  void OnMessage(const Message& message) override { handlers.HandleMessage(message.Type(), message); }

 protected:
  void RegisterOneTimeHandler(std::type_index type, const void* key, OneTimeHandlersContainer::Action action) {
    handlers.Register(type, key, std::move(action));
  }
  OneTimeHandlersContainer handlers;
};

}  // namespace Zorvo
