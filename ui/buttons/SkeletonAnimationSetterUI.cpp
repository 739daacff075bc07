/*
 * When the menu is initialised, reads an animation name from the menu parameters and hands it to
 * the skeleton player on the same object.
 */
#include "ui/buttons/SkeletonAnimationSetterUI.h"

#include "engine/data/TypeRegistry.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {

void SkeletonAnimationSetterUI::Init(const MenuParametersRef& parameters) {
  const std::string animation = MenuParameter(parameters.get(), animationParameterName);
  // An empty name leaves the current animation alone, as does an object without a player.
  if (animation.empty()) return;
  if (auto player = GetComponent<SkeletonSingleAnimationPlayer>())
    player->SetAnimationIfNotCurrent(animation, false, 0);
}

void SkeletonAnimationSetterUI::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("animationParameterName", animationParameterName);
}

ENGINE_REGISTER_TYPE(SkeletonAnimationSetterUI, "Zorvo.SkeletonAnimationSetterUI");

}  // namespace Zorvo
