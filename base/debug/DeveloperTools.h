#pragma once

#include "engine/core/Component.h"

namespace Zorvo {

/// Follows its object's life cycle in a development build (its hooks do nothing); in a
/// release build it refuses to run: its creation throws InvalidOperationError
/// "DebugEnableDisable on <object> at RELEASE!", which the engine logs.
class DebugEnableDisable : public engine::Component {
 public:
  /// Throws in a release build (engine::Application::isDebugBuild() false).
  void OnCreate() override;
  /// Does nothing.
  void OnEnable() override {}
  /// Does nothing.
  void OnDisable() override {}
  /// Does nothing.
  void OnStart() override {}
  /// Does nothing.
  void OnDestroy() override {}
};

/// Deactivates its object on request, for UI and animation events to bind.
class Disabler : public engine::Component {
 public:
  /// Deactivates the component's object.
  void Disable();
  /// Does nothing.
  void Log() {}
  /// Does nothing.
  void OnEnable() override {}
};

}  // namespace Zorvo
