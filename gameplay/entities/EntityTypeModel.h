#pragma once

#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

namespace Zorvo {

class EntityController;

/// One kind of entity (a monster, a friendly blob, a coin carrier, a boss): its hit
/// points, its path's timing and progress curve, and its ring radius.
class EntityTypeModel : public ZorvoAsset {
 public:
  /// Hits needed to kill.
  int maxHp = 1;
  /// Seconds of game time for one unit of normalised time.
  float timeToReachCenter = 3;
  /// Added to the ring radius at spawning.
  float radius = 0.5f;
  /// World units per second when walking off after a loss.
  float exitSpeedFactor = 0.5f;
  /// Progress along the path (0 at the spawn point, 1 at the target) over normalised time.
  engine::Curve progressOverTime;
  /// 1 / timeToReachCenter, set by Initialize (0 before: the entity stands still).
  float timeToNormalizedTimeFactor = 0;

  /// Sets the normalised-time factor.
  void Initialize();
  /// factor × time (seconds).
  float GetNormalizedTime(float time) const { return timeToNormalizedTimeFactor * time; }
  /// factor × (engine time - startTime), startTime in seconds of game time.
  float GetNormalizedTimeSinceStartTime(float startTime) const;
  /// The progress curve at normalised time t.
  float NormalizedProgressAtNormalizedTime(float t) const { return progressOverTime.Evaluate(t); }

  int MaxHp() const { return maxHp; }
  float TimeToReachCenter() const { return timeToReachCenter; }
  float Radius() const { return radius; }
  float ExitSpeedFactor() const { return exitSpeedFactor; }

  /// Rejects a kind whose path could never be timed (a time to the centre not above 0).
  void OnLoaded(engine::DataReader& reader) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// The model component of an entity: its kind, whether it is friendly, its coin and hit points.
class EntityModel : public ZorvoBehaviour {
 public:
  engine::Ref<EntityTypeModel> model;
  bool isFriendly = false;
  /// Set at activation.
  bool HasCoin = false;
  int HP = 0;

  /// Full hit points.
  void Initialize();
  engine::Ref<EntityTypeModel> TypeModel() const { return model; }
  bool IsFriendly() const { return isFriendly; }

  void Fields(engine::FieldVisitor& v) override;
};

/// The entity templates of play: the friendly blob, the normal monster, the coin carrier
/// and the bosses (layouts whose root carries an EntityController and an EntityModel).
class EntitiesModel : public ZorvoAsset {
 public:
  engine::Ref<EntityController> blobTemplate;
  engine::Ref<EntityController> normalMonsterTemplate;
  engine::Ref<EntityController> normalCoinMonsterTemplate;
  std::vector<engine::Ref<EntityController>> bossesTemplates;

  /// The kind of a template (its EntityModel's), or unset.
  static engine::Ref<EntityTypeModel> TypeOf(const engine::Ref<EntityController>& entityTemplate);
  /// The monster template of a stage kind: the normal monster's unless the kind differs,
  /// then the first boss template of that kind (the normal one when none matches).
  engine::Ref<EntityController> MonsterTemplateFor(const engine::Ref<EntityTypeModel>& monsterType) const;

  /// Rejects a missing template or one without an EntityModel of a kind.
  void OnLoaded(engine::DataReader& reader) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
