/*
 * Wraps the engine's animator and renderers in stateless helpers, where the play calls end in
 * Animator::Play with CURRENT_STATE first translated to the engine's 0.
 */
#include "services/scene/GraphicsUtils.h"

#include "engine/math/Random.h"

namespace Zorvo {
namespace {

// The engine's animator takes the hash 0 as its layer's current state.
int32_t EngineHash(int32_t stateHash) { return stateHash == GraphicsUtils::CURRENT_STATE ? 0 : stateHash; }

}  // namespace

int32_t GraphicsUtils::GetCurrentStateHash(const engine::Animator& animator, int layerIndex) {
  return animator.GetCurrentAnimatorStateInfo(layerIndex).fullPathHash;
}

void GraphicsUtils::Play(engine::Animator& animator, int32_t stateHash, int layerIndex) {
  animator.Play(EngineHash(stateHash), layerIndex);
}

void GraphicsUtils::PlayFromNormalizedTime(engine::Animator& animator, float time, int32_t stateHash, int layerIndex) {
  animator.Play(EngineHash(stateHash), layerIndex, time);
}

void GraphicsUtils::PlayFromRandomTime(engine::Animator& animator, int32_t stateHash, int layerIndex) {
  // Goes through PlayFromNormalizedTime, so CURRENT_STATE needs no translation here.
  PlayFromNormalizedTime(animator, engine::Random::value(), stateHash, layerIndex);
}

void GraphicsUtils::SetColor(engine::Renderer& renderer, engine::Color color) {
  // A material wins even on a sprite renderer, whose own colour then stays unchanged; the cast is
  // tried only without one.
  if (renderer.material) {
    renderer.material->color = color;
  } else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&renderer)) {
    sprite->color = color;
  }
}

}  // namespace Zorvo
