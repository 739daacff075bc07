#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Zorvo {

/// Shows a sprite in one slot of a world skeleton, as a region attachment of the
/// sprite's own size; without a sprite the slot is cleared.
class SpriteAttacherExtended : public ZorvoBehaviour {
 public:
  /// The standard skeleton shader's name, taken by the first attacher created when none
  /// is set; attachments made here are drawn with it.
  static engine::PerWorld<std::string> shader;
  static constexpr const char* STANDARD_SHADER = "Skeleton";

  /// Attach() when the component starts.
  bool attachOnStart = true;
  /// The sprite's name in the sprite registry; empty for none.
  std::string sprite;
  engine::Ref<engine::SkeletonAnimation> skeletonRenderer;
  /// The slot's name.
  std::string slot;

  /// Puts the sprite into the slot (none clears it). A sprite name the registry does not
  /// know, or a slot the skeleton lacks, logs an error and changes nothing.
  void Attach();
  /// Stores the sprite's name, then Attach().
  void Attach(const std::string& spriteName);

  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
