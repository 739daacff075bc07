#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace Zorvo {

/// The popup "SaveProgressOnFacebookPopup", which asks the player to keep the progress on
/// the social network: its button asks for the publish permission; closing the popup in
/// any other way, or refusing the permission while the popup's component is enabled,
/// shows `dontSaveProgressText`. Its subscriptions end when it is disabled.
class SaveProgressOnFacebookPopup : public engine::Component {
 public:
  static constexpr const char* POPUP_NAME = "SaveProgressOnFacebookPopup";

  engine::Ref<engine::Button> saveProgressButton;
  /// The explanation shown when the player does not save; empty for none.
  std::string dontSaveProgressText;
  std::string dontSaveProgressTextId;

  void OnEnable() override;
  void OnDisable() override;
  /// The button: hides the popup and asks for the publish permission.
  void OnSaveProgress();
  /// A popup hides: for this popup, shows the explanation.
  void OnDontSaveProgress(const std::string& popupName);
  /// The permission's answer: a refusal shows the explanation.
  void OnGotPermission(bool granted);

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription popupHidden_;
  engine::Subscription gotPermission_;
  engine::Subscription click_;
};

}  // namespace Zorvo
