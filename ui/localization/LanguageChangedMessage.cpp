/*
 * Registers the language change message's generator with the type registry by name.
 */
#include "ui/localization/LanguageChangedMessage.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

ENGINE_REGISTER_TYPE(LanguageChangedMessageGenerator, "Zorvo.LanguageChangedMessageGenerator");

}  // namespace Zorvo
