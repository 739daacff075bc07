#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "services/pools/PoolableTransform.h"

namespace Zorvo {

/// A pooled particle effect configured from a record passed after the placement
/// parameters. The record's renderer settings are shared by both effectors.
class ParticleEffectorBase : public PoolableTransform {
 public:
  /// The sibling particle system, taken when created.
  engine::Ref<engine::ParticleSystem> particleSystemComponent;
  /// The sibling particle system renderer, taken when created.
  engine::Ref<engine::ParticleSystemRenderer> particleSystemRenderer;

  /// Takes the sibling system and renderer.
  void OnCreate() override;

 protected:
  /// The renderer's material, sorting layer (empty: "Default"; an unknown name is an
  /// error naming it) and sorting order.
  void ConfigureRenderer(const std::optional<engine::Material>& material, const std::string& sortingLayer,
                         int orderInLayer);
};

/// A pooled particle effect whose record is copied to the system one to one.
class DirectParticleEffector : public ParticleEffectorBase {
 public:
  struct EffectConfig {
    /// Seconds.
    float startLifetime = 1;
    float startSpeed = 1;
    /// Passed to the system unchanged.
    float startRotation = 0;
    float gravity = 0;
    float startSize = 1;
    int maxParticles = 100;
    bool loop = false;
    engine::ParticleSimulationSpace simulationSpace = engine::ParticleSimulationSpace::Local;
    std::optional<engine::Material> material;
    engine::Color color = engine::Color::white();
    /// Seconds.
    float delay = 0;
    std::string sortingLayer;
    int orderInLayer = 0;
    void Fields(engine::FieldVisitor& v);
  };

  /// PoolableTransform's placement, then the EffectConfig right after what it used
  /// (InvalidCastError for another kind) configures the system and the renderer;
  /// returns the parameters used.
  int Activate(ActivateParams activateParams) override;
};

/// A pooled burst-like particle effect whose system settings are derived from a few
/// quantities: how long a particle lives, how far it travels, how dense the burst is.
class ParticleEffector : public ParticleEffectorBase {
 public:
  struct EffectConfig {
    /// Seconds a particle lives; above 0.
    float lifetime = 0.1f;
    /// Distance a particle travels during its life.
    float radius = 0.5f;
    /// Particles per unit of radius, in tenths.
    float density = 2;
    float gravity = 0;
    float size = 0.5f;
    /// Seconds.
    float delay = 0;
    float shapeRadius = 0;
    /// Degrees.
    float shapeAngle = 0;
    std::optional<engine::Material> material;
    engine::Color color = engine::Color::white();
    std::string sortingLayer;
    int orderInLayer = 0;
    void Fields(engine::FieldVisitor& v);
  };

  /// PoolableTransform's placement, then the EffectConfig right after what it used
  /// (InvalidCastError for another kind; ArgumentError for a lifetime not above 0)
  /// configures the system: start speed radius / lifetime, at most ceil(density x radius
  /// x 10) particles, the shape's angle and radius, and the renderer. Returns the
  /// parameters used.
  int Activate(ActivateParams activateParams) override;
};

}  // namespace Zorvo
