#pragma once

#include "engine/core/Component.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "gameplay/shakers/LayeredShaker.h"

namespace Zorvo {

/// The scene's references for effects: the main camera and its shaker. One per scene.
class GameReferences : public engine::Component {
 public:
  /// The scene's references, set when created.
  static engine::PerWorldRef<GameReferences> instance;

  /// Set in the scene.
  engine::Ref<engine::Camera> mainCamera;
  /// The main camera's LayeredShaker, taken when created (when the camera is set).
  engine::Ref<LayeredShaker> cameraShaker;

  /// `instance`, looked up among the scene's active objects when it is unset or dead;
  /// unset when the scene has none.
  static engine::Ref<GameReferences> Instance();

  /// Becomes `instance`; takes the main camera's shaker when the camera is set.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
