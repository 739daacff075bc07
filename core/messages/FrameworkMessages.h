#pragma once

#include <string>

#include "core/messages/IMessageGenerator.h"
#include "core/messages/TutorialMessageBase.h"

namespace Zorvo {

/// Sent once per take-over of the game scene, when it is ready.
class GameLoadedMessage final : public SharedInstanceMessage<GameLoadedMessage> {};
/// Asks the running game to pause.
class RequestPauseGameMessage final : public SharedInstanceMessage<RequestPauseGameMessage> {};
/// Asks the paused game to resume.
class RequestUnpauseGameMessage final : public SharedInstanceMessage<RequestUnpauseGameMessage> {};
/// The server-corrected clock accepted a server time.
class GotUTCTimeMessage final : public SharedInstanceMessage<GotUTCTimeMessage> {};
/// Asks the tutorial being shown to be dismissed when it is dismissable.
class RequestDismissTutorialMessage final : public SharedInstanceMessage<RequestDismissTutorialMessage> {};
/// Moves a tutorial on; reacted to by triggers configured with message types.
class AdvanceTutorialMessage final : public SharedInstanceMessage<AdvanceTutorialMessage> {};

/// Shows the UI elements that wait for a tutorial.
class RequestShowTutorialUIMessage final : public TutorialMessageBase {
 public:
  explicit RequestShowTutorialUIMessage(std::string tutorialId) : TutorialMessageBase(std::move(tutorialId)) {}
};
/// Skips a tutorial's start trigger.
class RequestSkipTutorialMessage final : public TutorialMessageBase {
 public:
  explicit RequestSkipTutorialMessage(std::string tutorialId) : TutorialMessageBase(std::move(tutorialId)) {}
};

class GameLoadedMessageGenerator final : public MessageGeneratorNoParameters<GameLoadedMessage> {};
class RequestPauseGameMessageGenerator final : public MessageGeneratorNoParameters<RequestPauseGameMessage> {};
class RequestUnpauseGameMessageGenerator final : public MessageGeneratorNoParameters<RequestUnpauseGameMessage> {};
class GotUTCTimeMessageGenerator final : public MessageGeneratorNoParameters<GotUTCTimeMessage> {};
class RequestDismissTutorialMessageGenerator final
    : public MessageGeneratorNoParameters<RequestDismissTutorialMessage> {};
class AdvanceTutorialMessageGenerator final : public MessageGeneratorNoParameters<AdvanceTutorialMessage> {};
class RequestShowTutorialUIMessageGenerator final : public TutorialMessageGeneratorBase<RequestShowTutorialUIMessage> {
};
class RequestSkipTutorialMessageGenerator final : public TutorialMessageGeneratorBase<RequestSkipTutorialMessage> {};

}  // namespace Zorvo
