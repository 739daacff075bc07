#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Zorvo {

/// Sorts one sibling renderer by height each frame, ignoring its authored order: the
/// order is (yOffset − y) × accuracy truncated towards zero, so lower objects are drawn
/// in front.
class YSorted : public ZorvoBehaviour {
 public:
  std::string sortingLayerName = "Default";
  float yOffset = 0;
  float accuracy = 100;
  /// The sibling renderer, taken when created.
  engine::Ref<engine::Renderer> rendererComponent;

  /// The creation step: takes the renderer, sets its sorting layer, sorts it once.
  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
