#pragma once

#include "core/messages/IMessageGenerator.h"
#include "core/messages/Message.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// Moves the camera so that the world's default centre shows at a fraction of the screen.
class MoveCameraToScreenPercentMessage final : public Message {
 public:
  explicit MoveCameraToScreenPercentMessage(engine::Vector2 targetScreenPercent = {0.5f, 0.5f})
      : targetScreenPercent(targetScreenPercent) {}
  /// Each coordinate 0 to 1 of the screen; (0.5, 0.5) is the centre.
  engine::Vector2 targetScreenPercent;
};

/// Moves the camera back to where it was placed.
class MoveCameraToDefaultMessage final : public SharedInstanceMessage<MoveCameraToDefaultMessage> {};

/// Describes a MoveCameraToScreenPercentMessage with its fraction.
class MoveCameraToScreenPercentMessageGenerator final : public MessageGeneratorBase<MoveCameraToScreenPercentMessage> {
 public:
  engine::Vector2 targetScreenPercent{0.5f, 0.5f};
  /// A new message with `targetScreenPercent`.
  MessagePtr New() override { return std::make_shared<MoveCameraToScreenPercentMessage>(targetScreenPercent); }
  void Fields(engine::FieldVisitor& v) override;
};

class MoveCameraToDefaultMessageGenerator final : public MessageGeneratorNoParameters<MoveCameraToDefaultMessage> {};

}  // namespace Zorvo
