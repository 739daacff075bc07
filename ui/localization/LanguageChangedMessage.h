#pragma once

#include "core/messages/IMessageGenerator.h"

namespace Zorvo {

/// The player's language changed; text views redraw on it. One shared instance.
class LanguageChangedMessage final : public SharedInstanceMessage<LanguageChangedMessage> {};
/// Its generator: a new message at every New().
class LanguageChangedMessageGenerator final : public MessageGeneratorNoParameters<LanguageChangedMessage> {};

}  // namespace Zorvo
