#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/CompoundMessage.h"
#include "core/messages/Message.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// A description of one message, placed in assets and on scene objects: New() builds the
/// message to send, GetMessageType() names the class to react to.
class IMessageGenerator {
 public:
  virtual ~IMessageGenerator() = default;
  /// A new message object (owned by the caller).
  virtual MessagePtr New() = 0;
  virtual std::type_index GetMessageType() const = 0;
};

/// Generator asset of messages of class T.
template <class T>
class MessageGeneratorBase : public ZorvoAsset, public IMessageGenerator {
 public:
  std::type_index GetMessageType() const override { return MessageType<T>(); }
};

/// Generator asset of a message without parameters: a fresh T at every New().
template <class T>
class MessageGeneratorNoParameters : public MessageGeneratorBase<T> {
 public:
  MessagePtr New() override { return std::make_shared<T>(); }
};

/// Generator component of messages of class T.
template <class T>
class MessageGeneratorComponent : public ZorvoBehaviour, public IMessageGenerator {
 public:
  std::type_index GetMessageType() const override { return MessageType<T>(); }
};

/// Generator asset of a tutorial message: a new T carrying `tutorialId`.
template <class T>
class TutorialMessageGeneratorBase : public MessageGeneratorBase<T> {
 public:
  std::string tutorialId;
  MessagePtr New() override { return std::make_shared<T>(tutorialId); }
  void Fields(engine::FieldVisitor& v) override {
    MessageGeneratorBase<T>::Fields(v);
    v("tutorialId", tutorialId);
  }
};

/// Generator component of a compound message: every New() builds fresh parts from its generators.
class CompoundMessageGenerator : public MessageGeneratorComponent<CompoundMessage> {
 public:
  std::vector<engine::Ref<IMessageGenerator>> messages;
  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A message class without parameters that senders reuse: `T::instance` is one shared
/// object made when the class is first used. Handlers never rely on message identity.
template <class Self>
class SharedInstanceMessage : public Message {
 public:
  static const std::shared_ptr<Self> instance;
};

template <class Self>
inline const std::shared_ptr<Self> SharedInstanceMessage<Self>::instance = std::make_shared<Self>();

}  // namespace Zorvo
