#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/messages/IMessagesHub.h"

namespace Zorvo {

/// The hub itself, as a plain object. Each handler of a list is called in subscription
/// order; a handler unsubscribed meanwhile still gets the current message, one subscribed
/// meanwhile does not, and one destroyed meanwhile (whether or not it was unsubscribed
/// first) is skipped. A CompoundMessage is delivered as its parts, in order. Main thread
/// only.
///
/// Delivery walks the live list: only an unsubscription during a delivery copies the part
/// of the list that delivery still owes, and entries of destroyed handlers are purged at
/// the next delivery of their list. Lists are found through a small cache keyed by the
/// message's type_info address, backed by the map keyed by type, so a steady dispatch
/// costs one cache probe and the calls.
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

  /// The subscribers of a type in order (null entries included until the next delivery);
  /// null when the type was never subscribed or dispatched here.
  const std::vector<IMessageHandler*>* SubscribersOf(std::type_index messageType) const;
  const std::vector<IMessageHandler*>& globalSubscribers() const { return global_.handlers; }

 private:
  friend class IMessageHandler;

  /// One delivery in progress, on the delivering call's stack: the first `count` entries
  /// of its list, or of `copy` once an unsubscription changed the list under it.
  struct Delivery {
    Delivery* outer = nullptr;  // the next delivery in progress over the same list
    std::size_t count = 0;
    // Null until an unsubscription changes the list under this delivery; then what it owes.
    std::unique_ptr<std::vector<IMessageHandler*>> copy;
  };
  struct List {
    std::vector<IMessageHandler*> handlers;
    Delivery* deliveries = nullptr;  // the innermost delivery in progress over `handlers`
    bool compound = false;           // the list of CompoundMessage, delivered as its parts
    bool hasNulls = false;           // a handler was destroyed; its entry goes at the next delivery
  };
  struct CacheSlot {
    const std::type_info* type = nullptr;
    List* list = nullptr;
  };
  static constexpr std::size_t kCacheSlots = 64;

  static std::size_t SlotOf(const std::type_info& type) {
    return (reinterpret_cast<std::uintptr_t>(&type) >> 4) % kCacheSlots;
  }
  /// The list of `type`, through the cache; a miss goes to the map and refills the slot.
  List& ListFor(const std::type_info& type) {
    const CacheSlot& slot = cache_[SlotOf(type)];
    return slot.type == &type ? *slot.list : ListForMiss(type);
  }
  List& ListForMiss(const std::type_info& type);
  void DispatchParts(const Message& compound);
  void Deliver(List& list, const Message& message);
  /// Calls `visit` on every list of this hub.
  template <class F>
  void ForEachList(F&& visit) {
    for (auto& [type, list] : subscribers_) visit(list);
    visit(global_);
  }
  void Add(List& list, IMessageHandler* handler);
  void Remove(List& list, IMessageHandler* handler);
  static void Purge(List& list);
  /// Counts one more (or one fewer) entry of `handler` on this hub, forgetting the hub at none.
  void Hold(IMessageHandler* handler);
  void Release(IMessageHandler* handler);
  /// A handler is being destroyed: null it in every list and every delivery in progress.
  void ForgetHandler(IMessageHandler* handler);

  // Lists live in map nodes, which never move, so the cache and deliveries may point at them.
  std::unordered_map<std::type_index, List> subscribers_;
  List global_;
  std::array<CacheSlot, kCacheSlots> cache_{};
  IMessagesHub* parentHub_ = nullptr;
  IMessageHandler* parentHubHandler_ = nullptr;
  std::weak_ptr<void> parentHubLife_, parentHubHandlerLife_;  // the pair is used only while both live
};

}  // namespace Zorvo
