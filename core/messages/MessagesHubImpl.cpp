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
  auto forget = [this](IMessageHandler* h) {
    if (h) h->hubs_.erase(this);
  };
  ForEachList([&](List& list) {
    std::for_each(list.handlers.begin(), list.handlers.end(), forget);
    for (Delivery* d = list.deliveries; d; d = d->outer)
      if (d->copy) std::for_each(d->copy->begin(), d->copy->end(), forget);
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
  list.handlers.push_back(handler);
  Hold(handler);
}

void MessagesHubImpl::Remove(List& list, IMessageHandler* handler) {
  auto found = std::find(list.handlers.begin(), list.handlers.end(), handler);
  if (found == list.handlers.end()) return;
  // Deliveries still walking this list get their own copy of what they owe, holding its
  // handlers here, so one unsubscribed and then destroyed before its turn is skipped.
  for (Delivery* d = list.deliveries; d; d = d->outer) {
    if (d->copy) continue;
    d->copy = std::make_unique<std::vector<IMessageHandler*>>(
        list.handlers.begin(), list.handlers.begin() + static_cast<std::ptrdiff_t>(d->count));
    for (IMessageHandler* held : *d->copy) Hold(held);
  }
  list.handlers.erase(found);
  Release(handler);
}

void MessagesHubImpl::Purge(List& list) {
  std::erase(list.handlers, nullptr);
  list.hasNulls = false;
}

void MessagesHubImpl::ForgetHandler(IMessageHandler* handler) {
  ForEachList([handler](List& list) {
    for (IMessageHandler*& entry : list.handlers)
      if (entry == handler) {
        entry = nullptr;
        list.hasNulls = true;
      }
    for (Delivery* d = list.deliveries; d; d = d->outer)
      if (d->copy) std::replace(d->copy->begin(), d->copy->end(), handler, static_cast<IMessageHandler*>(nullptr));
  });
  if (parentHubHandler_ == handler) parentHubHandler_ = nullptr;
}

void MessagesHubImpl::Subscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto [it, created] = subscribers_.try_emplace(messageType);
  List& list = it->second;
  if (created) list.compound = messageType == MessageType<CompoundMessage>();
  if (std::find(list.handlers.begin(), list.handlers.end(), subscriber) == list.handlers.end()) Add(list, subscriber);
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

const std::vector<IMessageHandler*>* MessagesHubImpl::SubscribersOf(std::type_index messageType) const {
  auto it = subscribers_.find(messageType);
  return it == subscribers_.end() ? nullptr : &it->second.handlers;
}

void MessagesHubImpl::Deliver(List& list, const Message& message) {
  if (list.hasNulls && !list.deliveries) Purge(list);
  const std::size_t count = list.handlers.size();
  if (count == 0) return;
  Delivery delivery{list.deliveries, count, nullptr};
  // The list points at this stack record only until Unlink below takes it out again.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
  list.deliveries = &delivery;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  // Unlinks the delivery however it ends; a copy's entries were held on this hub.
  struct Unlink {
    MessagesHubImpl* hub;
    List* list;
    Delivery* delivery;
    ~Unlink() {
      list->deliveries = delivery->outer;
      if (delivery->copy) [[unlikely]]
        for (IMessageHandler* handler : *delivery->copy) hub->Release(handler);  // null: destroyed meanwhile
    }
  } unlink{this, &list, &delivery};
  // Indexing each time: subscriptions may grow the list, and an unsubscription may switch
  // this delivery to its copy.
  for (std::size_t i = 0; i < count; ++i) {
    IMessageHandler* handler = delivery.copy ? (*delivery.copy)[i] : list.handlers[i];
    if (handler) handler->OnMessage(message);
  }
}

void MessagesHubImpl::DispatchParts(const Message& compound) {
  for (const auto& part : static_cast<const CompoundMessage&>(compound).Messages()) {
    if (!part) throw std::invalid_argument("a compound message holds a null message");
    Dispatch(*part);
  }
}

void MessagesHubImpl::Dispatch(const Message& message) {
  List& list = ListFor(typeid(message));
  if (list.compound) [[unlikely]] {
    DispatchParts(message);
    return;
  }
  if (!list.handlers.empty()) Deliver(list, message);
  if (!global_.handlers.empty()) Deliver(global_, message);
}

}  // namespace Zorvo
