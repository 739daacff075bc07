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
/// Delivery walks the live list by index, without a snapshot: while a delivery is in
/// progress nothing is erased from the list. An unsubscription then leaves its entry in
/// place, marked with the number of the last delivery that still owes it the message,
/// and the entry goes when the outermost delivery ends; a destroyed handler's entry is
/// emptied and goes at the next delivery of its list. Lists are found through a small
/// cache keyed by the message's type_info address, backed by the map keyed by type, so a
/// steady dispatch costs one cache probe and the calls.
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
  void Dispatch(const Message& message) override {
    List& list = ListFor(typeid(message));
    if (list.compound) [[unlikely]] {
      DispatchParts(message);
      return;
    }
    DeliverTo(list, message);
    DeliverTo(global_, message);
  }
  void AutoSubscribeToParentHub(IMessagesHub* parentHub, IMessageHandler* messageHandler) override;
  /// A hub receiving a message relays it to its own subscribers.
  void OnMessage(const Message& message) override { Dispatch(message); }

  /// The subscribers of a type in order (null entries of destroyed handlers included
  /// until the next delivery); empty when the type was never subscribed here.
  std::vector<IMessageHandler*> SubscribersOf(std::type_index messageType) const;
  /// The global subscribers in order, as `SubscribersOf` gives them.
  std::vector<IMessageHandler*> globalSubscribers() const { return Subscribed(global_); }

 private:
  friend class IMessageHandler;

  // The mark of an entry still subscribed.
  static constexpr std::uint64_t kSubscribed = UINT64_MAX;
  struct Entry {
    IMessageHandler* handler;  // null once the handler was destroyed
    // kSubscribed, or the number of the last delivery that still owes this unsubscribed
    // entry the message being delivered.
    std::uint64_t owedThrough;
  };
  struct List {
    std::vector<Entry> entries;
    std::uint64_t lastDelivery = 0;  // the number of the latest delivery begun over this list
    std::uint32_t deliveries = 0;    // deliveries in progress over this list
    bool compound = false;           // the list of CompoundMessage, delivered as its parts
    bool hasNulls = false;           // a handler was destroyed; its entry goes at the next delivery
    bool hasUnsubscribed = false;    // an entry was unsubscribed during a delivery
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
  /// Delivers to `list`: a lone subscribed handler is simply called (nothing of the list
  /// is read after its call); other lists go through `Deliver`.
  void DeliverTo(List& list, const Message& message) {
    const std::size_t count = list.entries.size();
    if (count == 1 && !list.hasNulls && !list.hasUnsubscribed && list.entries.front().owedThrough == kSubscribed)
      list.entries.front().handler->OnMessage(message);
    else if (count != 0)
      Deliver(list, message);
  }
  void Deliver(List& list, const Message& message);
  static std::vector<IMessageHandler*> Subscribed(const List& list);
  /// Calls `visit` on every list of this hub.
  template <class F>
  void ForEachList(F&& visit) {
    for (auto& [type, list] : subscribers_) visit(list);
    visit(global_);
  }
  void Add(List& list, IMessageHandler* handler);
  void Remove(List& list, IMessageHandler* handler);
  /// Drops the entries of destroyed handlers (no delivery may be in progress).
  static void PurgeNulls(List& list);
  /// Drops the entries unsubscribed during the deliveries that just ended.
  void PurgeUnsubscribed(List& list);
  /// Counts one more (or one fewer) entry of `handler` on this hub, forgetting the hub at none.
  void Hold(IMessageHandler* handler);
  void Release(IMessageHandler* handler);
  /// A handler is being destroyed: empty its entries in every list.
  void ForgetHandler(IMessageHandler* handler);

  // Lists live in map nodes, which never move, so the cache may point at them.
  std::unordered_map<std::type_index, List> subscribers_;
  List global_;
  std::array<CacheSlot, kCacheSlots> cache_{};
  IMessagesHub* parentHub_ = nullptr;
  IMessageHandler* parentHubHandler_ = nullptr;
  std::weak_ptr<void> parentHubLife_, parentHubHandlerLife_;  // the pair is used only while both live
};

}  // namespace Zorvo
