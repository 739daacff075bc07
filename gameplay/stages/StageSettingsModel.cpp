/*
 * Holds the stage templates and answers lookups by index or stage number with an unset reference
 * when there is none, which StageGroupController reads as a signal and not as an error. Loading
 * checks the lists up front, so lookups need only a range test.
 */
#include "gameplay/stages/StageSettingsModel.h"

#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/run/StageModel.h"

namespace Zorvo {

engine::Ref<StageModel> StageSettingsModel::GetFtueStageModel(int index) const {
  if (index < 0 || index >= static_cast<int>(ftueStages.size())) return {};
  return ftueStages[static_cast<std::size_t>(index)];
}

engine::Ref<StageModel> StageSettingsModel::GetFixedStageModel(int stageNumber) const {
  // Stage numbers start at 1: with three entries, stage 3 reads entry 2, while 0 and 4 give an
  // unset reference.
  if (stageNumber < 1 || static_cast<int>(fixedStages.size()) < stageNumber) return {};
  return fixedStages[static_cast<std::size_t>(stageNumber - 1)];
}

void StageSettingsModel::OnLoaded(engine::DataReader& reader) {
  // A group of one stage would make every stage a boss stage, with no generated stage
  // position to draw a difficulty for.
  if (stagesInGroup < 2) engine::FailAt(reader, "stagesInGroup", "must be at least 2");
  for (auto* list : {&ftueStages, &fixedStages}) {
    engine::FieldScope scope(reader, list == &ftueStages ? "ftueStages" : "fixedStages");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const engine::Ref<StageModel>& stage = (*list)[i];
      if (!stage) {
        // Only fixedStages may have gaps, which mean a generated stage. A gap in ftueStages would
        // be taken for the end of the first-time sequence.
        if (list == &ftueStages) {
          engine::FieldScope item(reader, static_cast<std::size_t>(i));
          reader.Fail("a first-time stage needs a template");
        }
        continue;
      }
      if (auto problem = stage->TemplateProblem()) {
        // Adds the entry's index to the list name already in scope, so the failure points at the
        // exact entry.
        engine::FieldScope item(reader, static_cast<std::size_t>(i));
        reader.Fail(*problem);
      }
    }
  }
}

void StageSettingsModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("stagesInGroup", stagesInGroup);
  v("coinMonsterChance", coinMonsterChance);
  v("ftueStages", ftueStages);
  v("fixedStages", fixedStages);
}

ENGINE_REGISTER_TYPE(StageSettingsModel, "Zorvo.StageSettingsModel");

}  // namespace Zorvo
