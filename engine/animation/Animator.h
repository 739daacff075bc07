#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The engine's animator: a state machine of named states on layers, driven by
/// triggers and parameters. Components find it on their object.
class Animator : public Component {};

}  // namespace engine
