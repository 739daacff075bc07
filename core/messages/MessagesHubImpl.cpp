/*
 * Keeps an ordered handler list for each message class and one global list, and lets handlers
 * change them while a delivery is running. Add and Remove edit an idle list at once; during a
 * counted delivery they only append or mark, and EndChangedDeliveries settles the rest when the
 * outermost one ends. Changes to the entries finish with Renew, which recomputes the list's form
 * and updates the cache slots that the inline Dispatch reads. A handler's hubs_ counts its entries
 * per hub, so whichever side is destroyed first can detach itself from the other.
 */
#include "core/messages/MessagesHubImpl.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/messages/CompoundMessage.h"

namespace Zorvo {

IMessageHandler::~IMessageHandler() {
  // Leave every hub that still holds this handler.
  auto hubs = std::move(hubs_);
  for (auto& [hub, count] : hubs) hub->ForgetHandler(this);
}

void IMessagesHub::Dispatch(const std::shared_ptr<Message>& message) {
  if (!message) throw std::invalid_argument("a null message cannot be dispatched");
  Dispatch(*message);
}

namespace {

/// The handler standing in destroyed handlers' entries.
class VacantEntry final : public IMessageHandler {
 public:
  void OnMessage(const Message&) override {}
};

}  // namespace

IMessageHandler* MessagesHubImpl::Vacant() {
  // One per process, never destroyed: hubs may still hold it during process exit.
  static IMessageHandler* const vacant = new VacantEntry();
  return vacant;
}

MessagesHubImpl::~MessagesHubImpl() {
  ForEachList([this](List& list) {
    for (IMessageHandler* handler : list.handlers)
      if (handler != Vacant()) handler->hubs_.erase(this);
  });
}

void MessagesHubImpl::Hold(IMessageHandler* handler) { ++handler->hubs_[this]; }

void MessagesHubImpl::Release(IMessageHandler* handler) {
  if (handler == Vacant()) return;  // destroyed: it already forgot this hub
  auto it = handler->hubs_.find(this);
  // At zero the key must go: the hub's destructor reaches only handlers it still lists, so a
  // leftover key would dangle once the hub is destroyed.
  if (it != handler->hubs_.end() && --it->second == 0) handler->hubs_.erase(it);
}

// Creates a list even for a type nobody subscribed to, so its next dispatch finds kNone in the
// slot and skips the map. Types whose type_info addresses differ by 1024 (64 slots, low 4 bits
// ignored) share a slot and evict each other.
MessagesHubImpl::List& MessagesHubImpl::ListForMiss(const std::type_info& type) {
  CacheSlot& slot = cache_[SlotOf(type)];
  // The map decides identity by type, so two type_info objects of one type share a list.
  auto [it, created] = subscribers_.try_emplace(std::type_index(type));
  List& list = it->second;
  if (created) {
    list.compound = type == typeid(CompoundMessage);
    Renew(list);
  }
  slot.list = &list;
  Fill(slot, type);
  return list;
}

void MessagesHubImpl::Fill(CacheSlot& slot, const std::type_info& type) {
  const List& list = *slot.list;
  // The form sits in the address's low bits: a type_info at 0x1000 with a steady list gives key
  // 0x1002, and Dispatch, XORing with 0x1000, gets 2, which is kSteady.
  slot.key = KeyOf(type, list.form);
  slot.lone = list.form == Form::kLone ? list.handlers.front() : nullptr;
  slot.count = list.form == Form::kSteady ? list.handlers.size() : 0;
}

void MessagesHubImpl::Renew(List& list) {
  const std::size_t count = list.handlers.size();
  // Tested before the count, since a single entry that was unsubscribed during a delivery would
  // otherwise become kLone and be called by later dispatches.
  if (list.compound || list.hasVacant || list.hasUnsubscribed)
    list.form = Form::kChanged;
  else
    list.form = count == 0 ? Form::kNone : count == 1 ? Form::kLone : Form::kSteady;
  if (&list == &global_) return;  // the global list has no slot
  for (CacheSlot& slot : cache_)
    if (slot.list == &list) Fill(slot, *reinterpret_cast<const std::type_info*>(slot.key & ~kFormBits));
}

void MessagesHubImpl::Add(List& list, IMessageHandler* handler) {
  if (!handler) throw std::invalid_argument("a null handler cannot subscribe to a hub");
  if (list.deliveries > 0 && list.handlers.size() == list.handlers.capacity()) {
    // The walks in progress read the present array: it moves to `outgrown`, still theirs.
    std::vector<IMessageHandler*> grown;
    grown.reserve(std::max<std::size_t>(4, 2 * list.handlers.size()));
    grown.assign(list.handlers.begin(), list.handlers.end());
    list.outgrown.push_back(std::exchange(list.handlers, std::move(grown)));
    list.unsettled = true;
  }
  list.handlers.push_back(handler);
  list.owedThrough.push_back(kSubscribed);
  Hold(handler);
  Renew(list);
}

void MessagesHubImpl::Remove(List& list, IMessageHandler* handler) {
  std::size_t i = 0;
  while (i < list.handlers.size() && (list.handlers[i] != handler || list.owedThrough[i] != kSubscribed)) ++i;
  if (i == list.handlers.size()) return;
  // A kLone call is not counted in deliveries, so a lone handler may unsubscribe itself from
  // within it and be erased here; its caller reads nothing more of the list.
  if (list.deliveries == 0) {
    list.handlers.erase(list.handlers.begin() + static_cast<std::ptrdiff_t>(i));
    list.owedThrough.erase(list.owedThrough.begin() + static_cast<std::ptrdiff_t>(i));
    Release(handler);
    Renew(list);
    return;
  }
  // The deliveries in progress still owe it the message: the numbered ones are all
  // numbered up to the latest, the steady ones read no mark. The entry, still held here,
  // goes when the outermost of them ends; a delivery begun meanwhile is numbered past it.
  list.owedThrough[i] = list.lastDelivery;
  list.hasUnsubscribed = true;
  list.unsettled = true;
  Renew(list);
}

// Moves kept entries down over dropped ones in both arrays together, so each handler stays beside
// its mark and the order holds. Asks drop exactly once per entry, which matters because
// EndChangedDeliveries releases a handler inside it.
template <class F>
void MessagesHubImpl::EraseIf(List& list, F&& drop) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.handlers.size(); ++i) {
    if (drop(list.handlers[i], list.owedThrough[i])) continue;
    list.handlers[kept] = list.handlers[i];
    list.owedThrough[kept] = list.owedThrough[i];
    ++kept;
  }
  list.handlers.resize(kept);
  list.owedThrough.resize(kept);
}

void MessagesHubImpl::PurgeVacant(List& list) {
  EraseIf(list, [](IMessageHandler* handler, std::uint64_t) { return handler == Vacant(); });
  list.hasVacant = false;
  Renew(list);
}

void MessagesHubImpl::EndChangedDeliveries(List& list) {
  list.outgrown.clear();
  list.unsettled = false;
  if (!list.hasUnsubscribed) return;
  EraseIf(list, [this](IMessageHandler* handler, std::uint64_t owedThrough) {
    if (owedThrough == kSubscribed) return false;
    Release(handler);
    return true;
  });
  list.hasUnsubscribed = false;
  Renew(list);
}

void MessagesHubImpl::ForgetHandler(IMessageHandler* handler) {
  ForEachList([this, handler](List& list) {
    bool emptied = false;
    for (IMessageHandler*& entry : list.handlers)
      if (entry == handler) {
        entry = Vacant();
        emptied = true;
      }
    if (!emptied) return;
    // Entries never leave handlers while deliveries is above zero, so an outgrown array holds no
    // handler that the loop above could have missed. A walk may still be reading that array and
    // must meet Vacant() there too.
    for (auto& array : list.outgrown) std::replace(array.begin(), array.end(), handler, Vacant());
    list.hasVacant = true;
    Renew(list);
  });
  if (parentHubHandler_ == handler) parentHubHandler_ = nullptr;
}

void MessagesHubImpl::Subscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto [it, created] = subscribers_.try_emplace(messageType);
  List& list = it->second;
  if (created) {
    list.compound = messageType == MessageType<CompoundMessage>();
    Renew(list);
  }
  // An entry marked as unsubscribed does not count, so a handler that leaves and returns during a
  // delivery gets a new entry at the end.
  bool subscribed = false;
  for (std::size_t i = 0; i < list.handlers.size() && !subscribed; ++i)
    subscribed = list.handlers[i] == subscriber && list.owedThrough[i] == kSubscribed;
  if (!subscribed) Add(list, subscriber);
  if (parentHub_ && parentHubHandler_ && !parentHubLife_.expired() && !parentHubHandlerLife_.expired())
    parentHub_->Subscribe(messageType, parentHubHandler_);
}

void MessagesHubImpl::Unsubscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto it = subscribers_.find(messageType);
  if (it != subscribers_.end()) Remove(it->second, subscriber);
}

// Unlike Subscribe, this does not look for an existing entry: a handler added twice is called
// twice per message and has to be removed twice.
void MessagesHubImpl::SubscribeGlobalSubscriber(IMessageHandler* subscriber) { Add(global_, subscriber); }

void MessagesHubImpl::UnsubscribeGlobalSubscriber(IMessageHandler* subscriber) { Remove(global_, subscriber); }

void MessagesHubImpl::AutoSubscribeToParentHub(IMessagesHub* parentHub, IMessageHandler* messageHandler) {
  parentHub_ = parentHub;
  parentHubHandler_ = messageHandler;
  parentHubLife_ = parentHub ? parentHub->LifeToken() : std::weak_ptr<void>();
  parentHubHandlerLife_ = messageHandler ? messageHandler->LifeToken() : std::weak_ptr<void>();
}

std::vector<IMessageHandler*> MessagesHubImpl::Subscribed(const List& list) {
  std::vector<IMessageHandler*> handlers;
  for (std::size_t i = 0; i < list.handlers.size(); ++i)
    if (list.owedThrough[i] == kSubscribed)
      handlers.push_back(list.handlers[i] == Vacant() ? nullptr : list.handlers[i]);
  return handlers;
}

std::vector<IMessageHandler*> MessagesHubImpl::SubscribersOf(std::type_index messageType) const {
  auto it = subscribers_.find(messageType);
  return it == subscribers_.end() ? std::vector<IMessageHandler*>{} : Subscribed(it->second);
}

void MessagesHubImpl::DispatchSlow(const Message& message) {
  List& list = ListFor(typeid(message));
  if (list.compound) {
    // Global subscribers get the parts, each through its own Dispatch, and not the compound
    // message itself.
    DispatchParts(message);
    return;
  }
  DeliverTo(list, message);
  DeliverTo(global_, message);
}

void MessagesHubImpl::DeliverChanged(List& list, const Message& message) {
  if (list.hasVacant && list.deliveries == 0) PurgeVacant(list);
  if (!list.hasUnsubscribed) {
    // Only destroyed handlers' entries had changed it (those of a delivery in progress stay).
    if (!list.handlers.empty()) DeliverSteady(list, list.handlers.size(), message);
    return;
  }
  const std::size_t count = list.handlers.size();
  const std::uint64_t number = ++list.lastDelivery;
  ++list.deliveries;
  try {
    // Indexing each time, as `DeliverSteady` does; an entry unsubscribed before this
    // delivery began is marked with an earlier number.
    for (std::size_t i = 0; i < count; ++i) {
      if (list.owedThrough[i] >= number) list.handlers[i]->OnMessage(message);
    }
  } catch (...) {
    // Without this a throwing handler would leave deliveries above zero for good, and marked
    // entries would never be dropped.
    EndDelivery(list);
    throw;
  }
  EndDelivery(list);
}

void MessagesHubImpl::DispatchParts(const Message& compound) {
  for (const auto& part : static_cast<const CompoundMessage&>(compound).Messages()) {
    // Parts before a null one have already been delivered when this throws. A part that is itself
    // a compound is split again by its own Dispatch.
    if (!part) throw std::invalid_argument("a compound message holds a null message");
    Dispatch(*part);
  }
}

}  // namespace Zorvo
