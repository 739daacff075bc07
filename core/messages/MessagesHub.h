#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/MessagesHubImpl.h"

namespace Zorvo {

/// A local hub on a scene object (the UI places one on each root). Every operation
/// forwards to its own MessagesHubImpl; a message it receives as a handler is dispatched
/// to its own subscribers. Lives with its scene object.
class MessagesHub : public ZorvoBehaviour, public IMessagesHub {
 public:
  using IMessagesHub::Dispatch;
  using IMessagesHub::Subscribe;
  using IMessagesHub::Unsubscribe;

  void Subscribe(std::type_index messageType, IMessageHandler* subscriber) override {
    impl.Subscribe(messageType, subscriber);
  }
  void Unsubscribe(std::type_index messageType, IMessageHandler* subscriber) override {
    impl.Unsubscribe(messageType, subscriber);
  }
  void SubscribeGlobalSubscriber(IMessageHandler* subscriber) override { impl.SubscribeGlobalSubscriber(subscriber); }
  void UnsubscribeGlobalSubscriber(IMessageHandler* subscriber) override {
    impl.UnsubscribeGlobalSubscriber(subscriber);
  }
  void Dispatch(const Message& message) override { impl.Dispatch(message); }
  void AutoSubscribeToParentHub(IMessagesHub* parentHub, IMessageHandler* messageHandler) override {
    impl.AutoSubscribeToParentHub(parentHub, messageHandler);
  }
  void OnMessage(const Message& message) override { impl.OnMessage(message); }

  MessagesHubImpl impl;
};

}  // namespace Zorvo
