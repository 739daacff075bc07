#pragma once

#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "services/pools/PoolableTransform.h"

namespace Zorvo {

/// A pooled floating number: placed like a PoolableTransform, then given its text, its
/// scale and its top-to-bottom colour gradient from the activation parameters.
class PoolableGradientNumber : public PoolableTransform {
 public:
  /// The text renderer on the object or its active children, found when created.
  engine::Ref<engine::TextMesh> textMesh;

  /// Parameters after the placement: the text (any int, float, text or bool, in its
  /// text form), then optionally the uniform local scale (a float), the top colour and
  /// the bottom colour (the top one again when absent); what is not given stays as it
  /// was. Returns the number of parameters used. Without a text renderer the object
  /// deactivates itself and 0 is returned. IndexOutOfRangeError without a text
  /// parameter, InvalidCastError for a parameter of the wrong kind.
  int Activate(ActivateParams activateParams) override;

  /// Finds the text renderer.
  void OnCreate() override;
};

}  // namespace Zorvo
