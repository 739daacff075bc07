#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A burst of particles at a time within each cycle of the system.
struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;  // particles emitted
  int cycles = 1;  // how many times it repeats within the cycle (0: forever)
  float repeatInterval = 0.01f;
  float probability = 1;
  void Fields(FieldVisitor& v);
};

enum class ParticleSimulationSpace { Local = 0, World = 1 };

inline constexpr EnumMember<ParticleSimulationSpace> kParticleSimulationSpaceMembers[] = {
    {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
constexpr std::span<const EnumMember<ParticleSimulationSpace>> EnumMembers(ParticleSimulationSpace) {
  return kParticleSimulationSpaceMembers;
}

/// Emits and moves simple particles: a main module of start values, an emission module
/// of rates and bursts, and a cone or circle shape. It runs on game time scaled by its
/// simulation speed; the drawing of the particles is the renderer beside it.
class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float startRotation = 0;  // radians
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    void Fields(FieldVisitor& v);
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;     // particles per second
    float rateOverDistance = 0;  // particles per world unit moved
    std::vector<ParticleBurst> bursts;
    void Fields(FieldVisitor& v);
  };
  struct ShapeModule {
    bool enabled = true;
    float angle = 25;  // degrees of the cone's half opening around the up axis
    float radius = 1;  // the emitter's radius
    void Fields(FieldVisitor& v);
  };
  struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    float remainingLifetime;
    float startLifetime;
    float size;
    float rotation;
    Color color;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;

  /// Starts (or resumes) emitting; with children, child systems too.
  void Play(bool withChildren = true);
  /// Stops emitting; with clear, the living particles go at once.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  /// Removes every living particle.
  void Clear(bool withChildren = true);
  /// Advances the system `seconds` at once; with restart, from the start of a fresh play.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Emits `count` particles now, whatever the emission module says.
  void Emit(int count);

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void Advance(float seconds);
  void EmitOne();
  /// Emits the bursts that fall due between two times of the cycle.
  void EmitBursts(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;  // seconds into the cycle, after the start delay
  float delayLeft_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rates
  std::vector<int> burstsDone_;
  Vector3 lastPosition_{};
  bool hasLastPosition_ = false;
};

/// Draws the particles of the particle system beside it.
class ParticleSystemRenderer : public Renderer {};

/// Draws a polyline through its positions.
class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  /// Sets one point; an index outside the count is an error naming it.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  const std::vector<Vector3>& positions() const { return positions_; }

  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Vector3> positions_ = {Vector3{0, 0, 0}, Vector3{0, 0, 1}};
};

/// Leaves a fading trail behind its moving object: world positions recorded once per
/// frame while emitting, each kept for `time` seconds of game time.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.1f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  bool emitting = true;
  float minVertexDistance = 0.05f;

  struct Point {
    Vector3 position;
    double birthTime;  // game time
  };
  /// Removes every point.
  void Clear() { points_.clear(); }
  /// Records a world point now, as a move of the object would (a segment drawn at once).
  void AddPosition(Vector3 world, double gameTime) { points_.push_back({world, gameTime}); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  const std::vector<Point>& points() const { return points_; }

  void OnLateUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
