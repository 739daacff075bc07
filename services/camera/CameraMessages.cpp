/*
 * Registers the two camera message generators by type name and exposes the target screen fraction
 * as a field, so that data can describe these messages.
 */
#include "services/camera/CameraMessages.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void MoveCameraToScreenPercentMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("targetScreenPercent", targetScreenPercent);
}

ENGINE_REGISTER_TYPE(MoveCameraToScreenPercentMessageGenerator, "Zorvo.MoveCameraToScreenPercentMessageGenerator");
ENGINE_REGISTER_TYPE(MoveCameraToDefaultMessageGenerator, "Zorvo.MoveCameraToDefaultMessageGenerator");

}  // namespace Zorvo
