#include "core/messages/MessagesHubImpl.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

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

MessagesHubImpl::~MessagesHubImpl() {
  ForEachList([this](List& list) {
    for (const Entry& entry : list.entries)
      if (entry.handler) entry.handler->hubs_.erase(this);
  });
}

void MessagesHubImpl::Hold(IMessageHandler* handler) {
  if (handler) ++handler->hubs_[this];
}

void MessagesHubImpl::Release(IMessageHandler* handler) {
  if (!handler) return;
  auto it = handler->hubs_.find(this);
  if (it != handler->hubs_.end() && --it->second == 0) handler->hubs_.erase(it);
}

MessagesHubImpl::List& MessagesHubImpl::ListForMiss(const std::type_info& type) {
  CacheSlot& slot = cache_[SlotOf(type)];
  // The map decides identity by type, so two type_info objects of one type share a list.
  auto [it, created] = subscribers_.try_emplace(std::type_index(type));
  if (created) it->second.compound = type == typeid(CompoundMessage);
  slot = {&type, &it->second};
  return it->second;
}

void MessagesHubImpl::Add(List& list, IMessageHandler* handler) {
  list.entries.push_back({handler, kSubscribed});
  Hold(handler);
}

void MessagesHubImpl::Remove(List& list, IMessageHandler* handler) {
  auto found = std::find_if(list.entries.begin(), list.entries.end(),
                            [handler](const Entry& e) { return e.handler == handler && e.owedThrough == kSubscribed; });
  if (found == list.entries.end()) return;
  if (list.deliveries == 0) {
    list.entries.erase(found);
    Release(handler);
    return;
  }
  // The deliveries in progress (all numbered up to the latest) still owe it the message;
  // the entry, still held here, goes when the outermost of them ends.
  found->owedThrough = list.lastDelivery;
  list.hasUnsubscribed = true;
}

void MessagesHubImpl::PurgeNulls(List& list) {
  std::erase_if(list.entries, [](const Entry& e) { return !e.handler; });
  list.hasNulls = false;
}

void MessagesHubImpl::PurgeUnsubscribed(List& list) {
  std::erase_if(list.entries, [this](const Entry& e) {
    if (e.owedThrough == kSubscribed) return false;
    Release(e.handler);  // null: destroyed meanwhile, already forgotten
    return true;
  });
  list.hasUnsubscribed = false;
}

void MessagesHubImpl::ForgetHandler(IMessageHandler* handler) {
  ForEachList([handler](List& list) {
    for (Entry& entry : list.entries)
      if (entry.handler == handler) {
        entry.handler = nullptr;
        list.hasNulls = true;
      }
  });
  if (parentHubHandler_ == handler) parentHubHandler_ = nullptr;
}

void MessagesHubImpl::Subscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto [it, created] = subscribers_.try_emplace(messageType);
  List& list = it->second;
  if (created) list.compound = messageType == MessageType<CompoundMessage>();
  const bool subscribed = std::any_of(list.entries.begin(), list.entries.end(), [subscriber](const Entry& e) {
    return e.handler == subscriber && e.owedThrough == kSubscribed;
  });
  if (!subscribed) Add(list, subscriber);
  if (parentHub_ && parentHubHandler_ && !parentHubLife_.expired() && !parentHubHandlerLife_.expired())
    parentHub_->Subscribe(messageType, parentHubHandler_);
}

void MessagesHubImpl::Unsubscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto it = subscribers_.find(messageType);
  if (it != subscribers_.end()) Remove(it->second, subscriber);
}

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
  for (const Entry& entry : list.entries)
    if (entry.owedThrough == kSubscribed) handlers.push_back(entry.handler);
  return handlers;
}

std::vector<IMessageHandler*> MessagesHubImpl::SubscribersOf(std::type_index messageType) const {
  auto it = subscribers_.find(messageType);
  return it == subscribers_.end() ? std::vector<IMessageHandler*>{} : Subscribed(it->second);
}

void MessagesHubImpl::Deliver(List& list, const Message& message) {
  if (list.hasNulls && list.deliveries == 0) PurgeNulls(list);
  const std::size_t count = list.entries.size();
  if (count == 0) return;
  const std::uint64_t number = ++list.lastDelivery;
  ++list.deliveries;
  // Ends the delivery however it ends; the outermost one drops what was unsubscribed.
  struct End {
    MessagesHubImpl* hub;
    List* list;
    ~End() {
      if (--list->deliveries == 0 && list->hasUnsubscribed) [[unlikely]]
        hub->PurgeUnsubscribed(*list);
    }
  } end{this, &list};
  // Indexing each time: a subscription meanwhile may grow (and move) the list; entries at
  // or past `count` were added meanwhile and are not this delivery's.
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = list.entries[i];
    if (entry.handler && entry.owedThrough >= number) entry.handler->OnMessage(message);
  }
}

void MessagesHubImpl::DispatchParts(const Message& compound) {
  for (const auto& part : static_cast<const CompoundMessage&>(compound).Messages()) {
    if (!part) throw std::invalid_argument("a compound message holds a null message");
    Dispatch(*part);
  }
}

}  // namespace Zorvo
