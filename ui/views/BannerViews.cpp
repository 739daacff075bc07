/*
 * Fits menus around the banner ad and decides when the banner may be on screen. BannerView listens
 * to the hub itself: a root UI hiding or a draw can ask for the banner, an opening popup can take
 * it away, and the shown and hidden messages resize the menu. AdjustToFitBannerView never asks for
 * a banner; it reacts to the same two messages through its controller. Both resize through the
 * static Shrink and Reset, which overwrite the menu's offsets, so neither needs to remember an
 * earlier size.
 */
#include "ui/views/BannerViews.h"

#include <algorithm>
#include <cmath>

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/Ads.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIMovable.h"
#include "ui/mvc/UIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/popups/PopupShownMessage.h"
#include "ui/tutorial/ClickOnlyHere.h"
#include "ui/tutorial/MVCTutorialManager.h"
#include "ui/tutorial/TutorialUI.h"

namespace Zorvo {

namespace {

// To be called once the offsets are final, as Shrink and Reset do, so that a UIMovable on the menu
// starts from the new layout. A menu without one needs nothing.
void RecordRestingPlace(engine::RectTransform& menu) {
  if (auto movable = menu.sceneObject().GetComponent<UIMovable>()) movable->ResetOriginalTransform();
}

}  // namespace

float BannerView::CalculateBannerHeight() { return Ads::RefreshedBannerSize(); }

void BannerView::Shrink(engine::RectTransform& menu, float heightPixels, bool atTop) {
  const int screenHeight = engine::Screen::height();
  // Converts screen pixels to whole canvas units: 90 pixels on a 1920-pixel-high screen with a
  // canvas height of 1080 give 50.625, rounded to 51. A screen height of zero gives no inset
  // instead of a division by zero.
  const float d = screenHeight > 0 ? std::nearbyint(heightPixels * *UIManager::canvasHeight / screenHeight) : 0.0f;
  // Both offsets are cleared first, so a second Shrink replaces the earlier inset instead of
  // adding to it, and a change of side leaves nothing behind on the other one.
  menu.SetOffsetMin({0, 0});
  menu.SetOffsetMax({0, 0});
  if (atTop)
    menu.SetOffsetMax({0, -d});
  else
    menu.SetOffsetMin({0, d});
  RecordRestingPlace(menu);
  // The delayed call captures nothing and is hosted by the GameController, so it does not depend
  // on the view or the menu still existing.
  if (engine::Ref<GameController> host = GameController::Instance())
    RoutineUtils::DelaySeconds(
        *host, [] { RepositionTutorialOverlay(); }, 0.5f);
}

void BannerView::Reset(engine::RectTransform& menu) {
  menu.SetOffsetMin({0, 0});
  menu.SetOffsetMax({0, 0});
  RecordRestingPlace(menu);
}

// Looks everything up at the moment it runs, since it is called from a timer; if any piece is
// absent or the overlay is inactive, it returns without a change. The first element with the shown
// tutorial's id is used.
void BannerView::RepositionTutorialOverlay() {
  engine::World* world = engine::World::TryCurrent();
  if (!world) return;
  engine::Ref<ClickOnlyHere> overlay = world->FindObjectOfType<ClickOnlyHere>(true);
  if (!overlay || !overlay->sceneObject().activeInHierarchy()) return;
  engine::Ref<MVCTutorialManager> tutorials = MVCTutorialManager::Instance();
  if (!tutorials || !tutorials->ShownTutorial()) return;
  for (const engine::Ref<TutorialUI>& element : world->FindObjectsOfType<TutorialUI>(true))
    if (element->TutorialId() == *tutorials->ShownTutorial()) {
      overlay->Reposition(element->GetRect());
      return;
    }
}

void BannerView::OnCreate() {
  UIView::OnCreate();
  wasShown = false;
}

void BannerView::OnEnable() {
  auto& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestShowBannerMessage>(this);
  hub.Subscribe<BannerShownMessage>(this);
  hub.Subscribe<BannerHiddenMessage>(this);
  hub.Subscribe<RootUIHiddenMessage>(this);
  hub.Subscribe<PopupShownMessage>(this);
}

void BannerView::OnDisable() {
  // Hiding comes before the unsubscriptions, so a BannerHiddenMessage dispatched during this call
  // can still reach the view and restore the menu.
  Ads::HideBanner();
  auto& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<RequestShowBannerMessage>(this);
  hub.Unsubscribe<BannerShownMessage>(this);
  hub.Unsubscribe<BannerHiddenMessage>(this);
  hub.Unsubscribe<RootUIHiddenMessage>(this);
  hub.Unsubscribe<PopupShownMessage>(this);
}

// True when no popup is open or there is no menu manager. With popups A and B open and only A in
// allowedPopups the answer is false: one popup outside the list is enough.
bool BannerView::AllOpenPopupsAllowed() const {
  if (!UIManager::instance) return true;
  return std::all_of(UIManager::instance->popups.begin(), UIManager::instance->popups.end(), [&](const auto& popup) {
    return std::find(allowedPopups.begin(), allowedPopups.end(), popup) != allowedPopups.end();
  });
}

void BannerView::ShowTest() {
  if (Ads::CurrentBannerState() == Ads::BannerState::Shown) return;
  // The availability test chooses the provider that ShowBanner then asks (the game's
  // no-ads rule is not applied here).
  if (AllOpenPopupsAllowed() && Ads::CanShowBanner(placement)) Ads::ShowBanner(placement, atTopOfScreen);
}

void BannerView::HideTest() {
  if (Ads::CurrentBannerState() != Ads::BannerState::Shown) return;
  if (!AllOpenPopupsAllowed()) Ads::HideBanner();
}

void BannerView::Draw(const Message*) {
  // Before the first "Tab" root UI has hidden, a draw must not bring up the banner.
  if (wasShown) ShowTest();
}

void BannerView::OnMessage(const Message& message) {
  if (const auto* hidden = message.As<RootUIHiddenMessage>()) {
    // The flag latches: once a name such as "ShopTab" has set it, the hiding of any root UI leads
    // to ShowTest, whatever its name.
    if (!wasShown) wasShown = hidden->UIName().ends_with("Tab");
    if (wasShown) ShowTest();
  } else if (message.As<PopupShownMessage>() || message.As<RequestShowBannerMessage>()) {
    HideTest();
  } else if (message.As<BannerShownMessage>()) {
    // The height is read anew here, while AdjustToFitBannerView takes size and side from the
    // message.
    if (menuToScale) Shrink(*menuToScale, CalculateBannerHeight(), atTopOfScreen);
  } else if (message.As<BannerHiddenMessage>()) {
    if (menuToScale) Reset(*menuToScale);
  }
}

void BannerView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("placement", placement);
  v("atTopOfScreen", atTopOfScreen);
  v("menuToScale", menuToScale);
  v("allowedPopups", allowedPopups);
}

void AdjustToFitBannerView::OnCreate() {
  UIView::OnCreate();
  // A menu set in data wins. If the view's own transform is not a RectTransform, menuToScale stays
  // null and Draw does nothing.
  if (!menuToScale)
    menuToScale = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
}

void AdjustToFitBannerView::Draw(const Message* message) {
  // A draw without a message says nothing about the banner, so the menu keeps its present size.
  if (!message || !menuToScale) return;
  if (const auto* shown = message->As<BannerShownMessage>())
    BannerView::Shrink(*menuToScale, shown->bannerSize, shown->bannerAtTopOfScreen);
  else if (message->As<BannerHiddenMessage>())
    BannerView::Reset(*menuToScale);
}

void AdjustToFitBannerView::SubscribeToRefreshMessages(UIController& controller) {
  controller.SubscribeToRefreshMessage(MessageType<BannerShownMessage>());
  controller.SubscribeToRefreshMessage(MessageType<BannerHiddenMessage>());
}

void AdjustToFitBannerView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("menuToScale", menuToScale);
}

ENGINE_REGISTER_TYPE(BannerView, "Zorvo.BannerView");
ENGINE_REGISTER_TYPE(AdjustToFitBannerView, "Zorvo.AdjustToFitBannerView");

}  // namespace Zorvo
