#pragma once

#include <map>
#include <memory>

#include "core/messages/Message.h"

namespace Zorvo {

class MessagesHubImpl;

/// Receives messages from the hubs it subscribes to. A handler remembers the hubs that
/// hold it; when it is destroyed it leaves every list and every delivery in progress,
/// so a hub never calls a destroyed handler. A hub destroyed first forgets it too.
class IMessageHandler {
 public:
  IMessageHandler() = default;
  IMessageHandler(const IMessageHandler&) : IMessageHandler() {}  // subscriptions are not copied
  IMessageHandler& operator=(const IMessageHandler&) { return *this; }
  virtual ~IMessageHandler();

  /// Called for each message delivered to this handler; tell messages apart by exact class.
  virtual void OnMessage(const Message& message) = 0;

  /// Expires when this handler is destroyed (for holders that must not outlive it).
  std::weak_ptr<void> LifeToken() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 private:
  mutable std::shared_ptr<char> life_;
  friend class MessagesHubImpl;
  // Hub -> number of entries this handler has in its lists, those unsubscribed during a
  // delivery and kept until it ends included, so a handler a delivery still owes keeps
  // telling that hub when it is destroyed.
  std::map<MessagesHubImpl*, int> hubs_;
};

}  // namespace Zorvo
