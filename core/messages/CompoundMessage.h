#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/messages/Message.h"

namespace Zorvo {

/// Several messages sent as one; a hub never delivers it as such, only its parts in order.
/// The parts' array may be shared by several compound messages.
class CompoundMessage final : public Message {
 public:
  explicit CompoundMessage(std::vector<MessagePtr> messages)
      : messages_(std::make_shared<const std::vector<MessagePtr>>(std::move(messages))) {}
  explicit CompoundMessage(std::shared_ptr<const std::vector<MessagePtr>> messages) : messages_(std::move(messages)) {}
  const std::vector<MessagePtr>& Messages() const { return *messages_; }

 private:
  std::shared_ptr<const std::vector<MessagePtr>> messages_;
};

}  // namespace Zorvo
