#pragma once

#include "core/messages/IMessageGenerator.h"

namespace Zorvo {

/// A snapping scroll view started scrolling to a named anchor; page indicators and pages
/// redraw on it. One shared instance.
class AnchorChangedMessage final : public SharedInstanceMessage<AnchorChangedMessage> {};
/// Its generator: a new message at every New().
class AnchorChangedMessageGenerator final : public MessageGeneratorNoParameters<AnchorChangedMessage> {};

}  // namespace Zorvo
