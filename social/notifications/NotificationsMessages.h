#pragma once

#include "core/messages/IMessageGenerator.h"

namespace Zorvo {

/// The player accepted to allow notifications; one shared instance.
class RequestAllowNotificationsMessage final : public SharedInstanceMessage<RequestAllowNotificationsMessage> {};

/// Generator asset of the acceptance, placed in the accept control of the permission popup.
class RequestAllowNotificationsMessageGenerator final
    : public MessageGeneratorNoParameters<RequestAllowNotificationsMessage> {};

}  // namespace Zorvo
