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
/// first) is skipped. A CompoundMessage is delivered as its parts, in order. A null
/// handler cannot subscribe. Main thread only.
///
/// Delivery walks the live list without a snapshot: while a delivery is in progress
/// nothing is erased from a list and its array of handlers stays where it is (a
/// subscription that outgrows it moves the list to a larger array and keeps the old one
/// for the walks in progress). An unsubscription then leaves its entry in place, marked
/// with the number of the latest numbered delivery begun, and the entry goes when the
/// outermost delivery ends; a destroyed handler's entry is given a handler that does
/// nothing and goes at the next delivery of its list. Lists are found through a small
/// cache keyed by the message's type_info address, backed by the map keyed by type. Each
/// slot also holds its list's form, renewed by every change to the list: nothing to call;
/// a lone handler, called straight from the slot (nothing of the list is read after its
/// call); a steady list, every entry subscribed, walked with a count of the deliveries in
/// progress and no numbering; or a changed list (entries unsubscribed during a delivery
/// or destroyed, or the compound list), delivered out of line. A steady dispatch reads
/// one slot before its calls.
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
    const std::type_info& type = typeid(message);
    const CacheSlot& slot = cache_[SlotOf(type)];
    // The key's form when the slot is the type's, else a value past every form. The slot
    // may change during the calls: nothing of it is read after them.
    const std::uintptr_t form = slot.key ^ KeyOf(type, Form::kNone);
    if (form == static_cast<std::uintptr_t>(Form::kLone)) [[likely]]
      slot.lone->OnMessage(message);
    else if (form == static_cast<std::uintptr_t>(Form::kSteady))
      DeliverSteady(*slot.list, slot.count, message);
    else if (form != static_cast<std::uintptr_t>(Form::kNone)) [[unlikely]] {
      DispatchSlow(message);
      return;
    }
    if (global_.form != Form::kNone) [[unlikely]]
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
  // How a list is delivered, renewed by every change to it.
  enum class Form : std::uintptr_t {
    kNone,    // no entry
    kLone,    // one entry, subscribed: its handler is called directly
    kSteady,  // several entries, all subscribed: walked without numbering
    kChanged  // unsubscribed or emptied entries, or the compound list: `DeliverChanged`
  };
  struct List {
    // The entries in subscription order, those unsubscribed during a delivery in progress
    // included; a destroyed handler's entry holds `Vacant()`. Apart from their marks, so a
    // steady walk reads handlers only.
    std::vector<IMessageHandler*> handlers;
    // The arrays `handlers` outgrew during the deliveries in progress, which still walk
    // them; kept (and emptied of destroyed handlers) until the outermost one ends.
    std::vector<std::vector<IMessageHandler*>> outgrown;
    // For each entry: kSubscribed, or the number of the last delivery that still owes this
    // unsubscribed entry the message being delivered.
    std::vector<std::uint64_t> owedThrough;
    std::uint64_t lastDelivery = 0;  // the number of the latest numbered delivery begun over this list
    std::uint32_t deliveries = 0;    // deliveries in progress over this list
    Form form = Form::kNone;
    bool compound = false;         // the list of CompoundMessage, delivered as its parts
    bool hasVacant = false;        // a handler was destroyed; its entry goes at the next delivery
    bool hasUnsubscribed = false;  // an entry was unsubscribed during a delivery
    bool unsettled = false;        // unsubscribed entries or outgrown arrays wait for the deliveries' end
  };
  // One cache line holds two slots, so a dispatch reads one line before its calls.
  struct alignas(32) CacheSlot {
    std::uintptr_t key = 0;           // `KeyOf` the slot's type and its list's form; 0 for none
    IMessageHandler* lone = nullptr;  // the handler of a kLone list
    std::size_t count = 0;            // the entries of a kSteady list
    List* list = nullptr;
  };
  static constexpr std::size_t kCacheSlots = 64;
  static constexpr std::uintptr_t kFormBits = 3;
  static_assert(alignof(std::type_info) > kFormBits, "a type_info address has room for a form");

  /// A type_info's address with a form in its low bits, which the alignment leaves free.
  static std::uintptr_t KeyOf(const std::type_info& type, Form form) {
    return reinterpret_cast<std::uintptr_t>(&type) | static_cast<std::uintptr_t>(form);
  }

  static std::size_t SlotOf(const std::type_info& type) {
    return (reinterpret_cast<std::uintptr_t>(&type) >> 4) % kCacheSlots;
  }
  /// The list of `type`, through the cache; a miss goes to the map and refills the slot.
  List& ListFor(const std::type_info& type) {
    const CacheSlot& slot = cache_[SlotOf(type)];
    return (slot.key & ~kFormBits) == KeyOf(type, Form::kNone) ? *slot.list : ListForMiss(type);
  }
  List& ListForMiss(const std::type_info& type);
  /// Sets the key, the lone handler and the count of `slot` from its list and `type`.
  static void Fill(CacheSlot& slot, const std::type_info& type);
  /// A dispatch the slot cannot serve: a cache miss, a compound message or a changed list.
  void DispatchSlow(const Message& message);
  void DispatchParts(const Message& compound);
  /// Delivers to `list` as its form says.
  void DeliverTo(List& list, const Message& message) {
    if (list.form == Form::kLone)
      list.handlers.front()->OnMessage(message);
    else if (list.form == Form::kSteady)
      DeliverSteady(list, list.handlers.size(), message);
    else if (list.form == Form::kChanged)
      DeliverChanged(list, message);
  }
  /// Ends a delivery however it ends; the outermost one drops what was unsubscribed and
  /// the arrays the list outgrew.
  void EndDelivery(List& list) {
    if (--list.deliveries == 0 && list.unsettled) [[unlikely]]
      EndChangedDeliveries(list);
  }
  /// Walks the `count` (one or more) entries of a list, every one subscribed when the
  /// delivery began, so no entry's mark needs reading: one unsubscribed meanwhile is still
  /// owed the message.
  void DeliverSteady(List& list, std::size_t count, const Message& message) {
    // The array stays where it is until the deliveries end (`Add`); entries at or past
    // `count` were added meanwhile and are not this delivery's.
    ++list.deliveries;
    try {
      IMessageHandler* const* entry = list.handlers.data();
      IMessageHandler* const* const end = entry + count;
      do {
        (*entry)->OnMessage(message);
      } while (++entry != end);
    } catch (...) {
      EndDelivery(list);
      throw;
    }
    EndDelivery(list);
  }
  /// Delivers a changed list: drops destroyed handlers' entries when no delivery is in
  /// progress, then walks it numbered, skipping entries unsubscribed before it began.
  void DeliverChanged(List& list, const Message& message);
  static std::vector<IMessageHandler*> Subscribed(const List& list);
  /// Calls `visit` on every list of this hub.
  template <class F>
  void ForEachList(F&& visit) {
    for (auto& [type, list] : subscribers_) visit(list);
    visit(global_);
  }
  void Add(List& list, IMessageHandler* handler);
  void Remove(List& list, IMessageHandler* handler);
  /// Drops the entries for which `drop(handler, owedThrough)` holds (no delivery may be in progress).
  template <class F>
  static void EraseIf(List& list, F&& drop);
  /// Stands in the entry of a destroyed handler until the entry goes: a handler that does
  /// nothing, so a walk calls every entry without testing it.
  static IMessageHandler* Vacant();
  /// Drops the entries of destroyed handlers (no delivery may be in progress).
  void PurgeVacant(List& list);
  /// The outermost delivery of a changed list ended: drops the entries unsubscribed during
  /// the deliveries and the arrays the list outgrew.
  void EndChangedDeliveries(List& list);
  /// Renews the form of `list` after a change, in the list and in every cache slot of it.
  void Renew(List& list);
  /// Counts one more (or one fewer) entry of `handler` on this hub, forgetting the hub at none.
  void Hold(IMessageHandler* handler);
  void Release(IMessageHandler* handler);
  /// A handler is being destroyed: empty its entries in every list.
  void ForgetHandler(IMessageHandler* handler);

  std::array<CacheSlot, kCacheSlots> cache_{};
  // Lists live in map nodes, which never move, so the cache may point at them.
  std::unordered_map<std::type_index, List> subscribers_;
  List global_;
  IMessagesHub* parentHub_ = nullptr;
  IMessageHandler* parentHubHandler_ = nullptr;
  std::weak_ptr<void> parentHubLife_, parentHubHandlerLife_;  // the pair is used only while both live
};

}  // namespace Zorvo
