#pragma once

#include <string>
#include <vector>

#include "core/messages/IMessageHandler.h"
#include "engine/ui/RectTransform.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

/// Keeps a menu clear of the banner ad: asks the advertising service for the banner while
/// every open popup is one of `allowedPopups`, hides it when another popup opens, and
/// shrinks `menuToScale` by the banner's height while it is shown. It shows nothing until
/// a root UI whose name ends in "Tab" has hidden once. Disabling the view hides the banner.
class BannerView : public UIView, public IMessageHandler {
 public:
  std::string placement;
  bool atTopOfScreen = false;
  engine::Ref<engine::RectTransform> menuToScale;
  std::vector<std::string> allowedPopups;
  bool wasShown = false;

  /// The banner's height in pixels, computed anew.
  static float CalculateBannerHeight();
  /// Shrinks `menu` by a banner of `heightPixels` on that side, then moves the tutorial
  /// overlay back over its target 0.5 s of game time later.
  static void Shrink(engine::RectTransform& menu, float heightPixels, bool atTop);
  /// Gives `menu` its full size back.
  static void Reset(engine::RectTransform& menu);
  /// Moves the active tutorial focus overlay onto the shown tutorial's element.
  static void RepositionTutorialOverlay();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(const Message* message) override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool AllOpenPopupsAllowed() const;
  void ShowTest();
  void HideTest();
};

/// Shrinks its menu (its own rect transform when none is set) by the banner while the
/// banner is shown, driven by the banner messages its controller passes to Draw.
class AdjustToFitBannerView : public UIView, public IUIMessagesSubscriber {
 public:
  engine::Ref<engine::RectTransform> menuToScale;

  void OnCreate() override;
  void Draw(const Message* message) override;
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController&) override {}
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
