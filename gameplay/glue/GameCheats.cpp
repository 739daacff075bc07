/*
 * Shows or hides the cheats button in answer to activated cheats, which are told apart by their
 * position in the inherited list, so reordering that list changes what they do.
 */
#include "gameplay/glue/GameCheats.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void GameCheats::ShowButton(bool show) {
  if (cheatsButton) cheatsButton->SetActive(show);
}

void GameCheats::OnCreate() {
  Cheats::OnCreate();
  ShowButton(false);
}

void GameCheats::OnEnable() {
  Cheats::OnEnable();
  ShowButton(false);
}

void GameCheats::OnCheatActivated(const std::string& cheatName) {
  // The size checks guard the indexing, so a list with fewer than two entries is harmless.
  if (!cheats.empty() && cheatName == cheats[0].name) {
    cheatsButtonUnlocked = true;
    ShowButton(true);
  } else if (cheats.size() > 1 && cheatName == cheats[1].name && cheatsButtonUnlocked) {
    ShowButton(true);
  }
}

void GameCheats::Fields(engine::FieldVisitor& v) {
  Cheats::Fields(v);
  v("cheatsButton", cheatsButton);
  v("cheatsButtonUnlocked", cheatsButtonUnlocked);
}

ENGINE_REGISTER_TYPE(GameCheats, "Zorvo.GameCheats");

}  // namespace Zorvo
