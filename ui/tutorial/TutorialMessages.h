#pragma once

#include <string>
#include <utility>

#include "core/messages/IMessageGenerator.h"
#include "core/messages/TutorialMessageBase.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace Zorvo {

// The tutorials' announcements on the global hub, each with a generator for layouts and
// assets whose New() builds a fresh message.

/// A tutorial has been shown.
class TutorialStartedMessage final : public TutorialMessageBase {
 public:
  explicit TutorialStartedMessage(std::string id) : TutorialMessageBase(std::move(id)) {}
};
/// A tutorial has been completed.
class TutorialOverMessage final : public TutorialMessageBase {
 public:
  explicit TutorialOverMessage(std::string id) : TutorialMessageBase(std::move(id)) {}
};
/// A tutorial that was not on screen has been skipped.
class TutorialSkippedMessage final : public TutorialMessageBase {
 public:
  explicit TutorialSkippedMessage(std::string id) : TutorialMessageBase(std::move(id)) {}
};
/// A tutorial's element has gone from the screen.
class TutorialUIHiddenMessage final : public TutorialMessageBase {
 public:
  explicit TutorialUIHiddenMessage(std::string id) : TutorialMessageBase(std::move(id)) {}
};
/// A tutorial's element has been drawn, with its rectangle.
class TutorialUIDrawnMessage final : public Message {
 public:
  explicit TutorialUIDrawnMessage(MVCTutorialManager::TutorialUI ui) : tutorialUI(std::move(ui)) {}
  MVCTutorialManager::TutorialUI tutorialUI;
};
/// A template sequence has gone past its last step. One shared instance.
class TutorialSequenceOverMessage final : public SharedInstanceMessage<TutorialSequenceOverMessage> {};

class TutorialStartedMessageGenerator final : public TutorialMessageGeneratorBase<TutorialStartedMessage> {};
class TutorialOverMessageGenerator final : public TutorialMessageGeneratorBase<TutorialOverMessage> {};
class TutorialSkippedMessageGenerator final : public TutorialMessageGeneratorBase<TutorialSkippedMessage> {};
class TutorialUIHiddenMessageGenerator final : public TutorialMessageGeneratorBase<TutorialUIHiddenMessage> {};
/// Builds a drawn-element message carrying `tutorialUI`.
class TutorialUIDrawnMessageGenerator final : public MessageGeneratorBase<TutorialUIDrawnMessage> {
 public:
  MVCTutorialManager::TutorialUI tutorialUI;
  MessagePtr New() override { return std::make_shared<TutorialUIDrawnMessage>(tutorialUI); }
  void Fields(engine::FieldVisitor& v) override;
};
class TutorialSequenceOverMessageGenerator final : public MessageGeneratorNoParameters<TutorialSequenceOverMessage> {};

}  // namespace Zorvo
