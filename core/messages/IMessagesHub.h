#pragma once

#include <typeindex>

#include "core/messages/IMessageHandler.h"

namespace Zorvo {

/// A message hub: per message class an ordered list of subscribers, plus global
/// subscribers that receive every message. Delivery is synchronous, by the message's
/// exact class. A hub is itself a handler: a hub subscribed on another relays to its own
/// subscribers.
class IMessagesHub : public IMessageHandler {
 public:
  virtual void Subscribe(std::type_index messageType, IMessageHandler* subscriber) = 0;
  template <class T>
  void Subscribe(IMessageHandler* subscriber) {
    Subscribe(MessageType<T>(), subscriber);
  }
  virtual void Unsubscribe(std::type_index messageType, IMessageHandler* subscriber) = 0;
  template <class T>
  void Unsubscribe(IMessageHandler* subscriber) {
    Unsubscribe(MessageType<T>(), subscriber);
  }
  virtual void SubscribeGlobalSubscriber(IMessageHandler* subscriber) = 0;
  virtual void UnsubscribeGlobalSubscriber(IMessageHandler* subscriber) = 0;
  /// Delivers the message now; a handler's exception ends the delivery and reaches the caller.
  virtual void Dispatch(const Message& message) = 0;
  /// The same for a shared message; a null message is an error.
  void Dispatch(const std::shared_ptr<Message>& message);
  /// From now on, every message type subscribed here also subscribes `messageHandler` on `parentHub`.
  virtual void AutoSubscribeToParentHub(IMessagesHub* parentHub, IMessageHandler* messageHandler) = 0;
};

}  // namespace Zorvo
