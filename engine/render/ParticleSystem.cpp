/*
 * Runs the particle simulation and keeps the points of lines and trails. A frame update scales
 * game time and hands it to Advance, which first emits what the rates and bursts owe for the step,
 * then moves, ages and removes particles. Play, Stop, Pause and Simulate steer that path through
 * three flags: playing_ lets time run, emitting_ lets the modules add particles, and paused_ marks
 * a run that Play resumes instead of restarting. Lines and trails keep their own point lists, a
 * trail expiring and adding points in its late update.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kSimulateStep = 1.0f / 30.0f;

/// Particle systems draw from a small generator of their own, so their look never
/// changes the game's random sequence.
uint32_t NextParticleRandom() {
  // The seed must not be zero: the shifts and XORs below turn zero into zero, and the sequence
  // would never leave it.
  static PerWorld<uint32_t> generator(0x9E3779B9u);
  uint32_t& state = *generator;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Keeps 24 bits, which a float holds exactly, and divides by the largest such value, so both 0 and
// 1 can come out.
float Random01() { return static_cast<float>(NextParticleRandom() & 0xFFFFFF) / 16777215.0f; }

}  // namespace

void ParticleBurst::Fields(FieldVisitor& v) {
  v("time", time);
  v("count", count);
  v("cycles", cycles);
  v("repeatInterval", repeatInterval);
  v("probability", probability);
}

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("startDelay", startDelay);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startRotation", startRotation);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
  v("simulationSpace", simulationSpace);
  v("simulationSpeed", simulationSpeed);
  v("maxParticles", maxParticles);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("rateOverTime", rateOverTime);
  v("rateOverDistance", rateOverDistance);
  v("bursts", bursts);
}

void ParticleSystem::ShapeModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("angle", angle);
  v("radius", radius);
}

// An action that calls a public method from inside f passes false, as Simulate does with
// Play(false), because the children are already being visited here.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (auto& system : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
    if (system) f(*system);
}

void ParticleSystem::OnCreate() {}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // A paused run continues with its clock, debt and burst counts as they were; the resets below
    // are for a fresh start.
    if (s.paused_) {
      s.paused_ = false;
      s.playing_ = true;
      return;
    }
    // A system that was stopped but still has living particles gets past this test, so it restarts
    // from time zero and keeps them.
    if (s.playing_ && s.emitting_) return;
    s.playing_ = true;
    s.emitting_ = true;
    s.time_ = 0;
    s.delayLeft_ = s.main.startDelay;
    s.emitDebt_ = 0;
    s.burstsDone_.assign(s.emission.bursts.size(), 0);
    s.hasLastPosition_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& s) {
    s.emitting_ = false;
    s.paused_ = false;
    if (clear) s.particles_.clear();
    // A playing system with particles left stays playing, so Advance goes on moving them and
    // clears the flag once the last one dies.
    if (s.particles_.empty()) s.playing_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (!s.playing_) return;
    // emitting_ is left alone, so a system that was only finishing its last particles resumes
    // without starting new ones.
    s.playing_ = false;
    s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& s) {
    if (restart) {
      s.particles_.clear();
      // Both flags must be down before Play: playing_ together with emitting_ would make it return
      // early, and paused_ would make it resume the old run.
      s.playing_ = false;
      s.paused_ = false;
      s.Play(false);
    } else if (!s.playing_ && !s.paused_) {
      s.Play(false);
    }
    s.playing_ = true;
    float left = seconds;
    while (left > 1e-6f) {
      // An interval of 0.05 seconds becomes one step of 1/30 and one of about 0.0167. Unlike
      // OnUpdate, this path does not apply simulationSpeed.
      float step = std::min(left, kSimulateStep);
      s.Advance(step);
      left -= step;
    }
    // A simulated system rests paused until it is played.
    s.playing_ = false;
    s.paused_ = true;
  });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit a particle is dropped, not postponed: Advance has already taken it off emitDebt_.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  // Drawn evenly between minus and plus shape.angle, then turned to radians; 0 points along +y and
  // a positive angle leans towards -x.
  float angle = shape.enabled ? (Random01() * 2 - 1) * shape.angle * 3.14159265f / 180.0f : 0;
  Vector3 direction{-std::sin(angle), std::cos(angle), 0};
  Vector3 offset{};
  if (shape.enabled && shape.radius > 0) offset = {(Random01() * 2 - 1) * shape.radius, 0, 0};
  Particle p{offset,         direction * main.startSpeed, main.startLifetime, main.startLifetime,
             main.startSize, main.startRotation,          main.startColor};
  // World particles are converted once, at birth, so later moves of the object do not carry them
  // along.
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(p.position);
    p.velocity = transform().TransformVector(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
  if (burstsDone_.size() != emission.bursts.size()) burstsDone_.assign(emission.bursts.size(), 0);
  for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
    const ParticleBurst& burst = emission.bursts[b];
    for (;;) {
      int done = burstsDone_[b];
      if (burst.cycles > 0 && done >= burst.cycles) break;
      // A burst with time 1, repeatInterval 0.5 and two repeats done is next due at 2.0. The floor
      // of 0.001 keeps the due time rising, so even a burst with cycles 0 passes `to` and ends the
      // loop.
      float at = burst.time + static_cast<float>(done) * std::max(burst.repeatInterval, 1e-3f);
      if (at > to || at < from - 1e-6f) break;
      // Counted before the draw, so a repeat that loses the draw is used up and not tried again.
      ++burstsDone_[b];
      if (Random01() <= burst.probability) Emit(burst.count);
    }
  }
}

void ParticleSystem::Advance(float seconds) {
  if (seconds <= 0) return;
  if (playing_ && emitting_) {
    float dt = seconds;
    if (delayLeft_ > 0) {
      // Only the rest of the step emits: with 0.1 seconds of delay left, a step of 0.25 emits for
      // 0.15. Living particles still move for the full step.
      float used = std::min(delayLeft_, dt);
      delayLeft_ -= used;
      dt -= used;
    }
    if (dt > 0) {
      float cycleStart = time_;
      float cycleEnd = time_ + dt;
      if (emission.enabled) {
        emitDebt_ += emission.rateOverTime * dt;
        if (emission.rateOverDistance > 0) {
          Vector3 here = transform().position();
          // The first step after a fresh Play only records the position, so a move made before it
          // owes no particles.
          if (hasLastPosition_) emitDebt_ += emission.rateOverDistance * Vector3::Distance(here, lastPosition_);
          lastPosition_ = here;
          hasLastPosition_ = true;
        }
        // The fraction carries over: a rate of 10 over 0.25 seconds owes 2.5, so 2 are emitted now
        // and 0.5 waits for the next step.
        int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
        EmitBursts(cycleStart, cycleEnd);
      }
      time_ = cycleEnd;
      if (time_ >= main.duration) {
        if (main.loop) {
          // With a duration of 5, a time of 5.1 wraps to 0.1. The floor keeps fmod from dividing
          // by zero, which would give NaN.
          time_ = std::fmod(time_, std::max(main.duration, 1e-4f));
          burstsDone_.assign(emission.bursts.size(), 0);
          // The next step starts at time_, so bursts due between 0 and here would otherwise be
          // passed over.
          if (emission.enabled) EmitBursts(0, time_);  // the new cycle's start
        } else {
          time_ = main.duration;
          emitting_ = false;
        }
      }
    }
  }
  const float fall = main.gravityModifier * kGravity * seconds;
  for (Particle& p : particles_) {
    // Velocity changes before position, so a step already moves by the new speed: with
    // gravityModifier 1, 0.1 seconds takes 0.981 off velocity.y. Down is the y axis of the
    // simulation space.
    p.velocity.y -= fall;
    p.position += p.velocity * seconds;
    p.remainingLifetime -= seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnUpdate() {
  if (!playing_ || paused_) return;
  Advance(static_cast<float>(Time::deltaTime()) * main.simulationSpeed);
}

void ParticleSystem::Fields(FieldVisitor& v) {
  v("main", main);
  v("emission", emission);
  v("shape", shape);
}

void LineRenderer::SetPositionCount(int count) {
  // Checked before the cast below, which would turn a negative count into a huge size.
  if (count < 0) throw std::invalid_argument("a line cannot have " + std::to_string(count) + " positions");
  positions_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount())
    throw std::out_of_range("line position " + std::to_string(index) + " is out of range (count " +
                            std::to_string(positionCount()) + ")");
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount())
    throw std::out_of_range("line position " + std::to_string(index) + " is out of range (count " +
                            std::to_string(positionCount()) + ")");
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("useWorldSpace", useWorldSpace);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("positions", positions_);
}

void TrailRenderer::OnLateUpdate() {
  double now = Time::time();
  // Expiry comes before the emitting test, so a trail that no longer emits still fades away.
  std::erase_if(points_, [&](const Point& p) { return now - p.birthTime > time; });
  if (!emitting) return;
  Vector3 here = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("time", time);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("emitting", emitting);
  v("minVertexDistance", minVertexDistance);
}

ENGINE_REGISTER_TYPE(ParticleSystem, "Engine.ParticleSystem");
ENGINE_REGISTER_TYPE(ParticleSystemRenderer, "Engine.ParticleSystemRenderer");
ENGINE_REGISTER_TYPE(LineRenderer, "Engine.LineRenderer");
ENGINE_REGISTER_TYPE(TrailRenderer, "Engine.TrailRenderer");

}  // namespace engine
