#pragma once

#include <span>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "services/actions/ZorvoAction.h"
#include "services/audio/AdjustableAudioClip.h"
#include "services/audio/AudioEvent.h"

namespace Zorvo {

/// Switches an object on or off, or toggles it.
class EnableDisableAction : public ZorvoAction {
 public:
  enum class EnableDisable { Enable = 0, Disable = 1, Toggle = 2 };

  engine::Ref<engine::SceneObject> obj;
  EnableDisable action = EnableDisable::Enable;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Enable: obj active; Disable: inactive; Toggle: the opposite of its own flag; any
  /// other value: nothing.
  void _ActivateAction() override;
};

inline constexpr engine::EnumMember<EnableDisableAction::EnableDisable> kEnableDisableMembers[] = {
    {"Enable", EnableDisableAction::EnableDisable::Enable},
    {"Disable", EnableDisableAction::EnableDisable::Disable},
    {"Toggle", EnableDisableAction::EnableDisable::Toggle}};
constexpr std::span<const engine::EnumMember<EnableDisableAction::EnableDisable>> EnumMembers(
    EnableDisableAction::EnableDisable) {
  return kEnableDisableMembers;
}

/// Plays one of its sound events, chosen at random.
class PlayAudioEventAction : public ZorvoAction {
 public:
  std::vector<engine::Ref<AudioEvent>> sounds;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Play of a uniformly chosen event; an empty list plays nothing (a warning names the
  /// object), nor does an event that is gone.
  void _ActivateAction() override;
};

/// Plays one of its clips, chosen at random, through the sound service.
class PlaySoundAction : public ZorvoAction {
 public:
  std::vector<AdjustableAudioClip> sounds;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// AudioManager::PlayClip of a uniformly chosen clip; an empty list plays nothing (a
  /// warning names the object).
  void _ActivateAction() override;
};

}  // namespace Zorvo
