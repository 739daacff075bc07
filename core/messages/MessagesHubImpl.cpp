#include "core/messages/MessagesHubImpl.h"

#include <algorithm>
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
  for (auto& [type, list] : subscribers_) std::for_each(list.begin(), list.end(), forget);
  std::for_each(globalSubscribers_.begin(), globalSubscribers_.end(), forget);
  for (std::size_t d = 0; d < depth_; ++d) std::for_each(snapshots_[d].begin(), snapshots_[d].end(), forget);
}

void MessagesHubImpl::Hold(IMessageHandler* handler) {
  if (handler) ++handler->hubs_[this];
}

void MessagesHubImpl::Release(IMessageHandler* handler) {
  if (!handler) return;
  auto it = handler->hubs_.find(this);
  if (it != handler->hubs_.end() && --it->second == 0) handler->hubs_.erase(it);
}

void MessagesHubImpl::Add(std::vector<IMessageHandler*>& list, IMessageHandler* handler) {
  list.push_back(handler);
  Hold(handler);
}

void MessagesHubImpl::RemoveAt(std::vector<IMessageHandler*>& list, std::size_t index) {
  IMessageHandler* handler = list[index];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  Release(handler);  // a delivery in progress that still holds it keeps the hub recorded
}

void MessagesHubImpl::ForgetHandler(IMessageHandler* handler) {
  for (auto& [type, list] : subscribers_)
    std::replace(list.begin(), list.end(), handler, static_cast<IMessageHandler*>(nullptr));
  std::replace(globalSubscribers_.begin(), globalSubscribers_.end(), handler, static_cast<IMessageHandler*>(nullptr));
  for (std::size_t d = 0; d < depth_; ++d)
    std::replace(snapshots_[d].begin(), snapshots_[d].end(), handler, static_cast<IMessageHandler*>(nullptr));
  if (parentHubHandler_ == handler) parentHubHandler_ = nullptr;
}

void MessagesHubImpl::Subscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto& list = subscribers_[messageType];
  if (std::find(list.begin(), list.end(), subscriber) == list.end()) Add(list, subscriber);
  if (parentHub_ && parentHubHandler_ && !parentHubLife_.expired() && !parentHubHandlerLife_.expired())
    parentHub_->Subscribe(messageType, parentHubHandler_);
}

void MessagesHubImpl::Unsubscribe(std::type_index messageType, IMessageHandler* subscriber) {
  auto it = subscribers_.find(messageType);
  if (it == subscribers_.end()) return;
  auto& list = it->second;
  auto found = std::find(list.begin(), list.end(), subscriber);
  if (found != list.end()) RemoveAt(list, static_cast<std::size_t>(found - list.begin()));
}

void MessagesHubImpl::SubscribeGlobalSubscriber(IMessageHandler* subscriber) { Add(globalSubscribers_, subscriber); }

void MessagesHubImpl::UnsubscribeGlobalSubscriber(IMessageHandler* subscriber) {
  auto found = std::find(globalSubscribers_.begin(), globalSubscribers_.end(), subscriber);
  if (found != globalSubscribers_.end())
    RemoveAt(globalSubscribers_, static_cast<std::size_t>(found - globalSubscribers_.begin()));
}

void MessagesHubImpl::AutoSubscribeToParentHub(IMessagesHub* parentHub, IMessageHandler* messageHandler) {
  parentHub_ = parentHub;
  parentHubHandler_ = messageHandler;
  parentHubLife_ = parentHub ? parentHub->LifeToken() : std::weak_ptr<void>();
  parentHubHandlerLife_ = messageHandler ? messageHandler->LifeToken() : std::weak_ptr<void>();
}

const std::vector<IMessageHandler*>* MessagesHubImpl::SubscribersOf(std::type_index messageType) const {
  auto it = subscribers_.find(messageType);
  return it == subscribers_.end() ? nullptr : &it->second;
}

void MessagesHubImpl::Deliver(std::vector<IMessageHandler*>& list, const Message& message) {
  for (std::size_t i = list.size(); i-- > 0;)
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  if (list.empty()) return;
  if (snapshots_.size() <= depth_) snapshots_.resize(depth_ + 1);
  const std::size_t level = depth_;
  snapshots_[level].assign(list.begin(), list.end());
  // The copy holds its handlers on this hub, so one unsubscribed and then destroyed before
  // its turn still nulls its entry here on the way out.
  for (IMessageHandler* handler : snapshots_[level]) Hold(handler);
  ++depth_;
  struct DepthGuard {
    MessagesHubImpl& hub;
    std::size_t level;
    ~DepthGuard() {
      --hub.depth_;
      for (IMessageHandler* handler : hub.snapshots_[level]) hub.Release(handler);  // null: destroyed meanwhile
    }
  } guard{*this, level};
  // Indexing, not iterators: deeper deliveries may grow the buffer of buffers.
  for (std::size_t i = 0; i < snapshots_[level].size(); ++i) {
    IMessageHandler* handler = snapshots_[level][i];
    if (handler) handler->OnMessage(message);
  }
}

void MessagesHubImpl::Dispatch(const Message& message) {
  if (const auto* compound = message.As<CompoundMessage>()) {
    for (const auto& part : compound->Messages()) {
      if (!part) throw std::invalid_argument("a compound message holds a null message");
      Dispatch(*part);
    }
    return;
  }
  auto it = subscribers_.find(message.Type());
  if (it != subscribers_.end()) Deliver(it->second, message);
  Deliver(globalSubscribers_, message);
}

}  // namespace Zorvo
