#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector.h"
#include "gameplay/effects/ITargetModel.h"

namespace Zorvo {

/// A point an effect aims at or starts from: a target model's aim point plus a fixed
/// offset, or the fixed position alone. A record embedded by value in its effect; it
/// holds handles only.
struct TargetPoint {
  /// The point is a world position; otherwise it is relative to the effect's object.
  bool relativeToWorld = true;
  /// An object expected to implement ITargetModel; any other object counts as none.
  engine::Ref<engine::Object> targeterModel;
  engine::Vector2 fixedPosition;
  /// The target model behind targeterModel, kept once resolved (not serialised).
  engine::Ref<ITargetModel> targeter;

  /// The target model's aim point + fixedPosition while a target model is alive; else
  /// fixedPosition.
  engine::Vector2 Position();

  void Fields(engine::FieldVisitor& v) {
    v("relativeToWorld", relativeToWorld);
    v("targeterModel", targeterModel);
    v("fixedPosition", fixedPosition);
  }
};

}  // namespace Zorvo
