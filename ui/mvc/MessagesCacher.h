#pragma once

#include <memory>
#include <vector>

#include "core/messages/IMessageGenerator.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

/// A view that builds a set of messages from its generators and hands them out as one
/// compound message: at its one-time initialisation, and at every draw when
/// `cacheOnDraw` is set.
class MessagesCacher : public UIView, public IMessageGenerator {
 public:
  bool cacheOnDraw = false;
  std::vector<engine::Ref<IMessageGenerator>> messages;

  void OneTimeInitialization() override;
  void Draw(const Message* message) override;
  /// A new compound message over the cached messages (shared until the next caching).
  MessagePtr New() override;
  std::type_index GetMessageType() const override { return MessageType<CompoundMessage>(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Cache();
  std::shared_ptr<const std::vector<MessagePtr>> cachedMessages = std::make_shared<std::vector<MessagePtr>>();
};

}  // namespace Zorvo
