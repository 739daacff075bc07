#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/models/ITextModel.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class EntityTypeModel;
class LocalizedTextModel;
class IItemModel;
class StageModel;

/// A boss: its entity kind, its stage template, the stage group it is drawn in, its
/// display name and colour, and the gun the player earns by beating it. Each boss asset
/// registers itself in the first start-up pass in a process-wide registry by group (in
/// the order the pass visits the assets); nothing removes entries.
class BossMonsterModel : public ZorvoAsset, public ITextModel, public IColorModel {
 public:
  /// The boss's kind, used to find its template at registration.
  engine::Ref<EntityTypeModel> entityType;
  /// Display name, a text asset of the content.
  engine::Ref<LocalizedTextModel> bossName;
  /// The gun earned by beating the boss (an item model).
  engine::Ref<ZorvoAsset> itemEarnedByPassingBoss;
  /// The boss stage's template.
  engine::Ref<StageModel> bossStageModel;
  /// The group in which this boss is drawn (0 = stages 1 to 5).
  int stageGroupIndex = 0;
  /// The boss's colour for the interface.
  engine::Color bossColor;

  /// Registered bosses by group.
  static engine::PerWorld<std::map<int, std::vector<engine::Ref<BossMonsterModel>>>> allBossModelsByGroupIndex;
  /// Every registered boss.
  static engine::PerWorld<std::vector<engine::Ref<BossMonsterModel>>> allBossModels;

  engine::Ref<EntityTypeModel> EntityType() const { return entityType; }
  engine::Ref<StageModel> BossStageModel() const { return bossStageModel; }
  /// The earned gun as a shop item; unset when the asset is not one.
  engine::Ref<IItemModel> ItemEarnedByPassingBoss() const;
  /// The boss's display name in the selected language (empty without a name asset).
  std::string Name() const;
  /// The display name, whatever the index.
  std::string GetText(int index) override;
  /// The boss's colour, whatever the index.
  engine::Color GetColor(int index) override;

  /// A boss of the group drawn uniformly (any boss when the group has none of its own);
  /// InvalidOperationError "ChooseRandom got empty List" when no boss is registered.
  static engine::Ref<BossMonsterModel> GetRandomBossModel(int stageGroupIndex);

  /// Registers the boss when the entity templates hold one of its kind.
  void OnGameAwake() override;
  /// Rejects a boss stage template that cannot be played.
  void OnLoaded(engine::DataReader& reader) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
