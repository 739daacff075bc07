/*
 * Registers the anchor change message generator under its string name.
 */
#include "ui/draw/AnchorChangedMessage.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

ENGINE_REGISTER_TYPE(AnchorChangedMessageGenerator, "Zorvo.AnchorChangedMessageGenerator");

}  // namespace Zorvo
