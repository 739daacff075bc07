/*
 * Places a pooled object from its leading activation parameters and reports how many it used, so
 * that a derived class knows where its own begin.
 */
#include "services/pools/PoolableTransform.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::PoolableTransform, "Zorvo.PoolableTransform");

namespace Zorvo {

int PoolableTransform::Activate(ActivateParams activateParams) {
  const engine::Vector2 position = activateParams.Get<engine::Vector2>(0);
  engine::Transform& t = transform();
  t.SetPosition(engine::Vector3(position.x, position.y, 0));
  float angle = 0;
  int used = 1;
  if (activateParams.size() >= 2 && activateParams[1].Is<float>()) {
    angle = activateParams[1].As<float>("activation parameter 1");
    used = 2;
  }
  t.SetLocalRotation(angle);
  engine::Vector3 scale = t.localScale();
  // Copies are reused, so the sign left by an earlier borrow is removed first: y = -1 becomes 1 at
  // 30 degrees and -1 again at 120.
  scale.y = std::abs(scale.y);
  if (angle > 90 || angle < -90) scale.y = -scale.y;
  t.SetLocalScale(scale);
  return used;
}

void PoolableTransform::ReturnSelf() { sceneObject().SetActive(false); }

}  // namespace Zorvo
