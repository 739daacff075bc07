#pragma once

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

/// A skeletal animation in the world: a renderer (sorted by its sorting layer and order
/// like every other) that draws a skeleton. See SkeletonComponent for its clock and notices.
class SkeletonAnimation : public Renderer, public SkeletonComponent {
 public:
  Component& component() override { return *this; }

  void OnCreate() override { Initialize(false); }
  void OnUpdate() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
