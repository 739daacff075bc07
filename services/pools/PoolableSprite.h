#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "services/pools/PoolableTransform.h"

namespace Zorvo {

/// A pooled sprite: placed as PoolableTransform is, then from the parameters after
/// those: [n] the sprite's name or null (no sprite), [n + 1] an animator controller or
/// null for the object's animator, then optionally [n + 2] a sorting layer name and
/// [n + 3] a sorting order.
class PoolableSprite : public PoolableTransform {
 public:
  /// The sprite renderer set (set in the editor).
  engine::Ref<engine::SpriteRenderer> image;

  /// Returns n + 2, n + 3 or n + 4. IndexOutOfRangeError with fewer than n + 2
  /// parameters, InvalidCastError for a parameter of another kind.
  int Activate(ActivateParams activateParams) override;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
