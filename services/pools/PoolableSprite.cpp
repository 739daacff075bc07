/*
 * Dresses a pooled object with a sprite, animator controller and sorting settings, reading them
 * after the parameters its base class consumed.
 */
#include "services/pools/PoolableSprite.h"

#include <string>

#include "base/maths/MathsUtils.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::PoolableSprite, "Zorvo.PoolableSprite");

namespace Zorvo {

int PoolableSprite::Activate(ActivateParams activateParams) {
  // The base returns 1 for a position alone and 2 with an angle, so the sprite sits at [1] or [2].
  // With n = 2, the controller is [3], the layer [4] and the order [5].
  const std::size_t n = static_cast<std::size_t>(PoolableTransform::Activate(activateParams));
  MathsUtils::ResetTransform(image->transform());
  const PoolParameter& sprite = activateParams[n];
  image->sprite = sprite.IsNull() ? std::string() : sprite.As<std::string>("activation parameter " + std::to_string(n));
  auto controller = activateParams.Get<engine::Ref<engine::AnimatorController>>(n + 1);
  if (auto animator = Animator()) animator->SetController(controller);
  // Omitted sorting values keep what an earlier borrow set on the renderer.
  if (activateParams.size() <= n + 2) return static_cast<int>(n + 2);
  image->SetSortingLayerName(activateParams.Get<std::string>(n + 2));
  if (activateParams.size() <= n + 3) return static_cast<int>(n + 3);
  image->sortingOrder = activateParams.Get<int>(n + 3);
  return static_cast<int>(n + 4);
}

void PoolableSprite::Fields(engine::FieldVisitor& v) {
  PoolableTransform::Fields(v);
  v("image", image);
}

}  // namespace Zorvo
