#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/lifecycle/GameController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/Effect.h"
#include "services/pools/SceneObjectPool.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

/// An effect that writes its tag to a shared log when played; a notifying one may report
/// its end during the play.
struct RecordingEffect : Zorvo::NotifyingEffect {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  bool reportWhenPlayed = false;
  void Play() override {
    log->push_back(tag);
    if (reportWhenPlayed) NotifyEffectOver();
  }
};

/// An effect that does not report its end.
struct SilentEffect : Zorvo::Effect {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Play() override { log->push_back(tag); }
};

/// A test world with a running life-cycle controller, the host of the effects' delayed
/// steps (frames of 0.1 s by default).
class EffectsScene {
 public:
  explicit EffectsScene(double framesPerSecond = 10, std::filesystem::path resources = {})
      : t(framesPerSecond, std::move(resources)) {
    t.Make("GameController")->AddComponent<Zorvo::GameController>();
    t.Step();
  }

  /// A pool of `size` copies of an inactive template that `build` fills.
  template <class F>
  Zorvo::SceneObjectPool& MakePool(const std::string& name, int size, F&& build) {
    auto templateObject = t.Make(name, false);
    build(*templateObject);
    auto poolObject = t.Make(name + "Pool", false);
    auto& pool = poolObject->AddComponent<Zorvo::SceneObjectPool>();
    pool.pooledObjectTemplate = templateObject;
    pool.poolSize = size;
    poolObject->SetActive(true);
    return pool;
  }

  /// A child object of `parent`.
  engine::Ref<engine::SceneObject> Child(const engine::Ref<engine::SceneObject>& parent, const std::string& name) {
    return engine::SceneObject::Create(name, engine::Ref<engine::Transform>(&parent->transform()));
  }

  TestWorld t;
  std::vector<std::string> log;
};

}  // namespace testing_support
