#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

/// A skeletal animation drawn on the UI canvas. See SkeletonComponent for its clock and
/// notices.
class SkeletonGraphic : public Component, public SkeletonComponent {
 public:
  /// When set, drawn with this texture instead of its attachments' own (a repacked
  /// skin's texture). Run-time state, not data.
  std::shared_ptr<const AtlasPage> overrideTexture;

  Component& component() override { return *this; }

  void OnCreate() override { Initialize(false); }
  void OnUpdate() override;
  void Fields(FieldVisitor& v) override { SkeletonFields(v); }
};

}  // namespace engine
