#pragma once

#include "engine/core/Component.h"

namespace Zorvo {

/// A marker placed on scene objects in the editor: no fields, no behaviour.
class Comment : public engine::Component {};

}  // namespace Zorvo
