#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/messages/IMessagesHub.h"

namespace Zorvo {

/// The hub itself, as a plain object. Delivery to a list: null entries are purged, the
/// list is copied, and each handler of the copy is called in subscription order; a
/// handler unsubscribed meanwhile still gets the current message, one subscribed
/// meanwhile does not, and one destroyed meanwhile (whether or not it was unsubscribed
/// first) is skipped. A CompoundMessage is delivered as its parts, in order. Main thread
/// only.
class MessagesHubImpl : public IMessagesHub {
 public:
  MessagesHubImpl() = default;
  MessagesHubImpl(const MessagesHubImpl&) = delete;
  MessagesHubImpl& operator=(const MessagesHubImpl&) = delete;
  ~MessagesHubImpl() override;

  using IMessagesHub::Dispatch;
  using IMessagesHub::Subscribe;
  using IMessagesHub::Unsubscribe;

  void Subscribe(std::type_index messageType, IMessageHandler* subscriber) override;
  void Unsubscribe(std::type_index messageType, IMessageHandler* subscriber) override;
  void SubscribeGlobalSubscriber(IMessageHandler* subscriber) override;
  void UnsubscribeGlobalSubscriber(IMessageHandler* subscriber) override;
  void Dispatch(const Message& message) override;
  void AutoSubscribeToParentHub(IMessagesHub* parentHub, IMessageHandler* messageHandler) override;
  /// A hub receiving a message relays it to its own subscribers.
  void OnMessage(const Message& message) override { Dispatch(message); }

  /// The subscribers of a type in order (null entries included until the next delivery).
  const std::vector<IMessageHandler*>* SubscribersOf(std::type_index messageType) const;
  const std::vector<IMessageHandler*>& globalSubscribers() const { return globalSubscribers_; }

 private:
  friend class IMessageHandler;
  void Deliver(std::vector<IMessageHandler*>& list, const Message& message);
  void Add(std::vector<IMessageHandler*>& list, IMessageHandler* handler);
  void RemoveAt(std::vector<IMessageHandler*>& list, std::size_t index);
  /// Counts one more (or one fewer) entry of `handler` on this hub, forgetting the hub at none.
  void Hold(IMessageHandler* handler);
  void Release(IMessageHandler* handler);
  /// A handler is being destroyed: null it in every list and every delivery in progress.
  void ForgetHandler(IMessageHandler* handler);

  std::unordered_map<std::type_index, std::vector<IMessageHandler*>> subscribers_;
  std::vector<IMessageHandler*> globalSubscribers_;
  IMessagesHub* parentHub_ = nullptr;
  IMessageHandler* parentHubHandler_ = nullptr;
  std::weak_ptr<void> parentHubLife_, parentHubHandlerLife_;  // the pair is used only while both live
  // One snapshot buffer per nesting depth of delivery, reused from delivery to delivery;
  // each live entry counts as one of its handler's entries on this hub until the delivery ends.
  std::vector<std::vector<IMessageHandler*>> snapshots_;
  std::size_t depth_ = 0;
};

}  // namespace Zorvo
