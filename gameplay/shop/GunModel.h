#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/SceneObject.h"
#include "monetisation/products/IItemModel.h"

namespace Zorvo {

enum class GunAttachmentPosition { WeaponTop = 0, WeaponUnder = 1 };
inline constexpr engine::EnumMember<GunAttachmentPosition> kGunAttachmentPositionMembers[] = {
    {"WeaponTop", GunAttachmentPosition::WeaponTop}, {"WeaponUnder", GunAttachmentPosition::WeaponUnder}};
constexpr std::span<const engine::EnumMember<GunAttachmentPosition>> EnumMembers(GunAttachmentPosition) {
  return kGunAttachmentPositionMembers;
}

/// A gun of the shop. Its id is the asset's name, the id kept in the player's state.
/// Sprites are named (the sprite registry's names); the effects template is a layout
/// whose root carries the gun's effects controller.
class GunModel : public ZorvoAsset, public IItemModel {
 public:
  std::string gunName;
  std::string icon;
  GunAttachmentPosition gunAttachmentPosition = GunAttachmentPosition::WeaponTop;
  std::string attachmentImage;
  engine::Ref<engine::SceneObject> gunEffectsTemplate;

  std::string Id() const override { return name(); }
  std::string Icon() const override { return icon; }
  std::string Name() const override { return gunName; }
  /// The asset's name is in GameState.UnlockedItems.
  bool IsUnlocked() const override;
  /// GameState.EquippedGun is the asset's name.
  bool IsEquipped() const override;
  /// Appends the id to the unlocked items, saves and dispatches ItemUnlockedMessage; once.
  void Unlock() override;
  /// Makes this the equipped gun (unlocked or not).
  void Equip() override;

  std::string AttachmentImageOver() const;
  std::string AttachmentImageUnder() const;
  engine::Ref<engine::SceneObject> EffectsTemplate() const { return gunEffectsTemplate; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
