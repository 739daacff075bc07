#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class GunModel;
class ItemsCatalogueModel;

/// The equipped gun, kept in GameState.EquippedGun. In the first start-up pass it takes
/// the stored gun from the catalogue, or unlocks and takes the initial gun when none is
/// stored; equipping later saves and sends GunEquippedMessage.
class EquippedGunModel : public ZorvoAsset {
 public:
  engine::Ref<GunModel> initialEquippedGun;
  engine::Ref<ItemsCatalogueModel> catalogueModel;
  /// The gun set at run time, or unset.
  engine::Ref<GunModel> equippedGun;

  /// The equipped gun, else the initial one.
  engine::Ref<GunModel> Model() const { return equippedGun ? equippedGun : initialEquippedGun; }
  /// Stores the gun here and in the state (no message, no save).
  void SaveEquippedGun(engine::Ref<GunModel> gun);
  /// Stores it, dispatches GunEquippedMessage and saves.
  void SetEquippedGun(engine::Ref<GunModel> gun);
  void EquipGunFromState();

  void OnGameAwake() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
