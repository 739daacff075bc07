#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Arms the interstitial route when its menu is drawn: the popup of the first rule that
/// passes for the menu holding it (once per chosen popup in a row). When no rule passes,
/// the code-set OnNoPopupChosen may name one, which is only recorded.
class InterstitialPopupChooser : public DrawableBase {
 public:
  /// Answers a menu name when no rule passes; empty (none) by default.
  static std::function<std::string()>& OnNoPopupChosen();

  std::string lastPopupChosen;
  /// The menu holding it (taken on its first frame, or lazily).
  std::string currentMenu;

  bool OnDraw() override;
  void OnStart() override;
};

/// Arms `interstitialPopup` when its menu is drawn and the rule of that popup passes.
class InterstitialPopupSetter : public DrawableBase {
 public:
  std::string interstitialPopup;

  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::string currentMenu;
};

/// Before its MenuButton's action, unsets the armed interstitial popup when it is listed
/// (`blacklist`), or when it is not (`whitelist`; an empty whitelist unsets any).
class InterstitialCancelerButton : public engine::Component {
 public:
  enum class CancelType { whitelist = 0, blacklist = 1 };

  std::vector<std::string> interstitials;
  CancelType cancelType = CancelType::whitelist;

  /// Unsets the armed popup by the list.
  void CancelInterstitials();

  void OnCreate() override;
  void OnDestroy() override { before_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool blacklist = false;
  engine::Subscription before_;
};

/// A click holds back the menu that follows the interstitial popup being shown.
class DelayMenuAfterInterstitialButton : public OrderedClicksButton {
 public:
  void OnClick() override;
};

inline constexpr engine::EnumMember<InterstitialCancelerButton::CancelType> kCancelTypeMembers[] = {
    {"whitelist", InterstitialCancelerButton::CancelType::whitelist},
    {"blacklist", InterstitialCancelerButton::CancelType::blacklist}};
constexpr std::span<const engine::EnumMember<InterstitialCancelerButton::CancelType>> EnumMembers(
    InterstitialCancelerButton::CancelType) {
  return kCancelTypeMembers;
}

}  // namespace Zorvo
