/*
 * Builds compound messages from their configured generators and registers the framework's message
 * generators by name with the type registry. The message classes themselves are not registered
 * here, only the generators that create them.
 */
#include "core/messages/FrameworkMessages.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

// Parts are built in list order, which is the order a hub delivers them in. The new array belongs
// to this message alone, and an empty list gives a compound message without parts.
MessagePtr CompoundMessageGenerator::New() {
  std::vector<MessagePtr> parts;
  parts.reserve(messages.size());
  for (auto& generator : messages) parts.push_back(generator->New());
  return std::make_shared<CompoundMessage>(std::move(parts));
}

void CompoundMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorComponent<CompoundMessage>::Fields(v);
  v("messages", messages);
}

ENGINE_REGISTER_TYPE(CompoundMessageGenerator, "Zorvo.CompoundMessageGenerator");
ENGINE_REGISTER_TYPE(GameLoadedMessageGenerator, "Zorvo.GameLoadedMessageGenerator");
ENGINE_REGISTER_TYPE(RequestPauseGameMessageGenerator, "Zorvo.RequestPauseGameMessageGenerator");
ENGINE_REGISTER_TYPE(RequestUnpauseGameMessageGenerator, "Zorvo.RequestUnpauseGameMessageGenerator");
ENGINE_REGISTER_TYPE(GotUTCTimeMessageGenerator, "Zorvo.GotUTCTimeMessageGenerator");
ENGINE_REGISTER_TYPE(RequestDismissTutorialMessageGenerator, "Zorvo.RequestDismissTutorialMessageGenerator");
ENGINE_REGISTER_TYPE(AdvanceTutorialMessageGenerator, "Zorvo.AdvanceTutorialMessageGenerator");
ENGINE_REGISTER_TYPE(RequestShowTutorialUIMessageGenerator, "Zorvo.RequestShowTutorialUIMessageGenerator");
ENGINE_REGISTER_TYPE(RequestSkipTutorialMessageGenerator, "Zorvo.RequestSkipTutorialMessageGenerator");

}  // namespace Zorvo
