/*
 * Configures pooled particle effects from a record that follows the placement parameters. On
 * activation, the inherited placement runs first and its return value is the index at which the
 * record is read; the record then goes into the particle system's main module and, through a
 * shared helper, into the renderer. One effector copies the record's values across, while the
 * other works out start speed and particle limit from lifetime, radius and density. Both write
 * through component references taken in OnCreate, so that must have run before an activation.
 */
#include "gameplay/particles/ParticleEffectors.h"

#include <cmath>
#include <string>

#include "base/collections/CollectionErrors.h"
#include "base/collections/TextForm.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::ParticleEffectorBase, "Zorvo.ParticleEffectorBase");
ENGINE_REGISTER_TYPE(Zorvo::DirectParticleEffector, "Zorvo.DirectParticleEffector");
ENGINE_REGISTER_TYPE(Zorvo::ParticleEffector, "Zorvo.ParticleEffector");

namespace Zorvo {

// ---- ParticleEffectorBase ----

void ParticleEffectorBase::OnCreate() {
  particleSystemComponent = GetComponent<engine::ParticleSystem>();
  particleSystemRenderer = GetComponent<engine::ParticleSystemRenderer>();
}

// Each activation overwrites all three renderer settings, so a reused pooled object keeps nothing
// from its previous effect. A record without a material assigns the empty optional rather than
// leaving the old material in place.
void ParticleEffectorBase::ConfigureRenderer(const std::optional<engine::Material>& material,
                                             const std::string& sortingLayer, int orderInLayer) {
  particleSystemRenderer->material = material;
  // An empty name selects layer ID 0 directly, without a lookup by name.
  if (sortingLayer.empty())
    particleSystemRenderer->sortingLayerID = 0;
  else
    particleSystemRenderer->SetSortingLayerName(sortingLayer);
  particleSystemRenderer->sortingOrder = orderInLayer;
}

// ---- DirectParticleEffector ----

void DirectParticleEffector::EffectConfig::Fields(engine::FieldVisitor& v) {
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startRotation", startRotation);
  v("gravity", gravity);
  v("startSize", startSize);
  v("maxParticles", maxParticles);
  v("loop", loop);
  v("simulationSpace", simulationSpace);
  v("material", material);
  v("color", color);
  v("delay", delay);
  v("sortingLayer", sortingLayer);
  v("orderInLayer", orderInLayer);
}

// If the placement used 2 parameters, the record is read at index 2 and the method returns 3.
int DirectParticleEffector::Activate(ActivateParams activateParams) {
  const std::size_t n = static_cast<std::size_t>(PoolableTransform::Activate(activateParams));
  const auto config = activateParams.Get<EffectConfig>(n);
  // Bound by reference, so the assignments below change the system's own module and not a copy.
  engine::ParticleSystem::MainModule& main = particleSystemComponent->main;
  main.startLifetime = config.startLifetime;
  main.startSpeed = config.startSpeed;
  main.startRotation = config.startRotation;
  main.gravityModifier = config.gravity;
  main.startSize = config.startSize;
  main.startColor = config.color;
  main.maxParticles = config.maxParticles;
  main.loop = config.loop;
  main.simulationSpace = config.simulationSpace;
  main.startDelay = config.delay;
  ConfigureRenderer(config.material, config.sortingLayer, config.orderInLayer);
  return static_cast<int>(n + 1);
}

// ---- ParticleEffector ----

void ParticleEffector::EffectConfig::Fields(engine::FieldVisitor& v) {
  v("lifetime", lifetime);
  v("radius", radius);
  v("density", density);
  v("gravity", gravity);
  v("size", size);
  v("delay", delay);
  v("shapeRadius", shapeRadius);
  v("shapeAngle", shapeAngle);
  v("material", material);
  v("color", color);
  v("sortingLayer", sortingLayer);
  v("orderInLayer", orderInLayer);
}

// The lifetime check runs after the placement but before the first write to the particle system,
// so a rejected record leaves the system's settings as they were. Written as a negated comparison,
// it also rejects NaN.
int ParticleEffector::Activate(ActivateParams activateParams) {
  const std::size_t n = static_cast<std::size_t>(PoolableTransform::Activate(activateParams));
  const auto config = activateParams.Get<EffectConfig>(n);
  // The speed divides by the lifetime: a lifetime of 0 would send particles to infinity.
  if (!(config.lifetime > 0))
    throw ArgumentError("ParticleEffector on \"" + sceneObject().Path() + "\": lifetime must be above 0, got " +
                        TextOf(config.lifetime));
  engine::ParticleSystem::MainModule& main = particleSystemComponent->main;
  main.startLifetime = config.lifetime;
  // With the default record this is 0.5 / 0.1 = 5 units per second, which covers the radius of 0.5
  // in a life of 0.1 seconds.
  main.startSpeed = config.radius / config.lifetime;
  // Rounding up means a small positive product still allows one particle. Density 2 and radius 0.5
  // give 10; density 2 and radius 0.33 give 6.6, so 7.
  main.maxParticles = static_cast<int>(std::ceil(config.density * config.radius * 10.0f));
  main.gravityModifier = config.gravity;
  main.startSize = config.size;
  main.startColor = config.color;
  main.startDelay = config.delay;
  particleSystemComponent->shape.angle = config.shapeAngle;
  particleSystemComponent->shape.radius = config.shapeRadius;
  ConfigureRenderer(config.material, config.sortingLayer, config.orderInLayer);
  return static_cast<int>(n + 1);
}

}  // namespace Zorvo
