#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/cheats/Cheats.h"

namespace Zorvo {

/// The game's developer cheats: the first cheat of the list unlocks and shows the
/// cheats button; the second shows it again once it was unlocked. The button is hidden
/// whenever the component is created or enabled.
class GameCheats : public Cheats {
 public:
  /// The button that opens the cheats popup.
  engine::Ref<engine::SceneObject> cheatsButton;
  /// Set by the first cheat; lives as long as the component.
  bool cheatsButtonUnlocked = false;

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnCheatActivated(const std::string& cheatName) override;

 private:
  void ShowButton(bool show);
};

}  // namespace Zorvo
