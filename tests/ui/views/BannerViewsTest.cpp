// The banner views over the real advertising service of the first scene and the simulated
// mediation SDK's banner.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/Ads.h"
#include "tests/monetisation/ShopWorld.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/UIMessages.h"
#include "ui/tutorial/ClickOnlyHere.h"
#include "ui/tutorial/MVCTutorialManager.h"
#include "ui/tutorial/TutorialUI.h"
#include "ui/views/BannerViews.h"

using namespace Zorvo;
using shop_testing::ShopWorld;

namespace {

// Tests drive a banner view through messages: a hidden root UI makes it ask for an ad, the shown
// ad pushes up the bottom edge of a stretched menu, and an unlisted popup or the view's own
// deactivation takes the ad away again. The base fixture boots the shop world before it builds
// menu and view, and the derived fixture adds a tutorial overlay and element on top of that. Ad
// state changes over later frames, so tests run the world before they check it. The last test
// calls the shrinking arithmetic directly, with no view involved.
class Banner : public ::testing::Test {
 protected:
  void SetUp() override {
    world.extraAssets = {"Assets/MVCTutorialManager"};
    world.Boot();
    // With the canvas height of 3840 set next, one screen pixel is two canvas units (3840 / 1920),
    // so a test that mixed up the two units would fail.
    engine::Screen::SetSize(1080, 1920);
    *UIManager::canvasHeight = 3840;
    auto menuObject = engine::SceneObject::CreateUI("Menu", {});
    menu = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&menuObject->transform()));
    // Anchors at opposite corners stretch the menu over its parent, so its offsets are the insets
    // from the parent's edges, which the tests read as the room left for the banner.
    menu->SetAnchorMin({0, 0});
    menu->SetAnchorMax({1, 1});
    // The object stays inactive until placement, menu and allowed popups are set, so the view is
    // already configured when it is activated.
    auto o = world.t.Make("Banner", false);
    view = engine::Ref<BannerView>(&o->AddComponent<BannerView>());
    view->placement = "GlobalBanner";
    view->menuToScale = menu;
    view->allowedPopups = {"PausePopup"};
    o->SetActive(true);
    world.Run(1.5);
  }
  void Hidden(const std::string& ui) { GlobalMessagesHub::Instance().Dispatch(RootUIHiddenMessage(ui)); }
  // Counts the load requests recorded by the ads since boot, so the number is cumulative within a
  // test.
  std::size_t Asked() { return world.ads().CountCalls("LoadBanner"); }

  ShopWorld world;
  engine::Ref<engine::RectTransform> menu;
  engine::Ref<BannerView> view;
};

// TabMenu and GunsTabs contain "Tab" without ending in it, and neither brings the banner up;
// ShopTab, which ends in it, does.
TEST_F(Banner, NothingShowsUntilARootUINamedTabHides) {
  for (const char* name : {"MainMenu", "TabMenu", "GunsTabs"}) {
    Hidden(name);
    // A redraw after each message shows that drawing alone does not bring up the banner either.
    view->Draw(nullptr);
    EXPECT_FALSE(view->wasShown) << name;
  }
  EXPECT_EQ(Asked(), 0u);
  Hidden("ShopTab");
  EXPECT_TRUE(view->wasShown);
  EXPECT_EQ(Asked(), 1u);
}

TEST_F(Banner, AnUnlistedPopupHidesTheShownBannerAndTheMenuComesBack) {
  Hidden("ShopTab");
  world.Run(1);
  ASSERT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Shown);
  const float height = BannerView::CalculateBannerHeight();
  // Converts the banner's pixel height to canvas units and rounds it, as the offset is compared
  // exactly; a height of 100 pixels would give 100 * 3840 / 1920 = 200.
  const float expected = std::nearbyint(height * *UIManager::canvasHeight / engine::Screen::height());
  ASSERT_GT(expected, 0);
  EXPECT_EQ(menu->offsetMin().y, expected) << "shrunk from below by the banner, in canvas units";
  EXPECT_EQ(expected, std::nearbyint(2 * height));

  // PausePopup is in the fixture's allowedPopups, so opening it leaves the banner up. The next
  // popup is not in that list, and both menu offsets go back to 0.
  world.ui->ShowPopup("PausePopup", nullptr, false, true);
  world.Run(0.2);
  EXPECT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Shown) << "an allowed popup keeps it";
  world.ui->ShowPopup("InsufficientFundsPopup", nullptr, false, true);
  world.Run(0.2);
  EXPECT_NE(Ads::CurrentBannerState(), Ads::BannerState::Shown);
  EXPECT_EQ(menu->offsetMin().y, 0);
  EXPECT_EQ(menu->offsetMax().y, 0);
}

TEST_F(Banner, DisablingTheViewHidesTheBanner) {
  Hidden("ShopTab");
  world.Run(1);
  ASSERT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Shown);
  // Deactivating the object leaves the view in existence, so this covers switching the view off
  // rather than destroying it.
  view->sceneObject().SetActive(false);
  world.Run(0.2);
  EXPECT_NE(Ads::CurrentBannerState(), Ads::BannerState::Shown);
}

/// A focus overlay whose pointer starts at (0, 0) and a tutorial element at (300, 500) in
/// the UI canvas, over the banner fixture.
class BannerTutorial : public Banner {
 protected:
  void SetUp() override {
    // The base set-up comes first because it boots the world whose UIManager instance receives the
    // canvas below.
    Banner::SetUp();
    auto overlayObject = engine::SceneObject::CreateUI("Overlay", {});
    auto pointerObject =
        engine::SceneObject::CreateUI("Pointer", engine::Ref<engine::Transform>(&overlayObject->transform()));
    overlay = engine::Ref<ClickOnlyHere>(&overlayObject->AddComponent<ClickOnlyHere>());
    overlay->pointer =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&pointerObject->transform()));
    auto canvas = engine::SceneObject::CreateUI("Canvas", {});
    UIManager::instance->canvas = engine::Ref<engine::Canvas>(&canvas->AddComponent<engine::Canvas>());
    auto target = engine::SceneObject::CreateUI("Target", engine::Ref<engine::Transform>(&canvas->transform()));
    auto& rect = static_cast<engine::RectTransform&>(target->transform());
    // Anchors and pivot at (0, 0) make the anchored position that of the element's corner, so its
    // centre lies half of the 200 by 100 size away from it.
    rect.SetAnchors({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({300, 500});
    rect.SetSizeDelta({200, 100});
    element = engine::Ref<TutorialUI>(&target->AddComponent<TutorialUI>());
    element->tutorialId = "guns";
  }
  engine::Vector2 Pointer() const { return overlay->pointer->anchoredPosition(); }
  // The point the pointer is expected to land on, computed from the element's current rect instead
  // of being written down as a constant.
  engine::Vector2 Centre() const {
    const engine::Rect r = element->GetRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  engine::Ref<ClickOnlyHere> overlay;
  engine::Ref<TutorialUI> element;
};

TEST_F(BannerTutorial, TheOverlayMovesOntoTheShownTutorialsElementOnlyWhenBothAreThere) {
  // The pointer is reset to (0, 0) for each case, so a centre at that same point would make moving
  // and staying put look alike.
  ASSERT_NE(Centre(), (engine::Vector2{0, 0}));
  struct Case {
    const char* what;
    std::optional<std::string> shown;
    bool overlayActive;
    bool moves;
  };
  for (const Case& c :
       {Case{"no tutorial shown", std::nullopt, true, false}, Case{"another tutorial shown", "shop", true, false},
        Case{"the overlay inactive", "guns", false, false}, Case{"its tutorial shown", "guns", true, true}}) {
    // Undoes a move made by an earlier case; without it a pointer already on the element could
    // pass for one moved by this case.
    overlay->pointer->SetAnchoredPosition({0, 0});
    overlay->sceneObject().SetActive(c.overlayActive);
    // Written straight into the manager, so no start trigger or tutorial view has to run for the
    // case.
    MVCTutorialManager::Instance()->shownTutorial = c.shown;
    BannerView::RepositionTutorialOverlay();
    EXPECT_EQ(Pointer(), (c.moves ? Centre() : engine::Vector2{0, 0})) << c.what;
  }
}

TEST_F(BannerTutorial, AShownBannerBringsTheOverlayBackOverItsElementHalfASecondLater) {
  MVCTutorialManager::Instance()->shownTutorial = "guns";
  Hidden("ShopTab");
  // Steps frame by frame, giving up after 120, to stop as soon as the banner is shown. A fixed
  // longer run could use up part of the half second measured next.
  for (int frame = 0; frame < 120 && Ads::CurrentBannerState() != Ads::BannerState::Shown; ++frame) world.t.Step();
  ASSERT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Shown);
  world.Run(0.3);
  EXPECT_EQ(Pointer(), (engine::Vector2{0, 0})) << "not before the half second";
  // The two runs add up to 0.9 seconds after the banner appeared, well past the 0.5 second delay,
  // while the first one ends at 0.3, before it.
  world.Run(0.6);
  EXPECT_EQ(Pointer(), Centre());
}

TEST(BannerShrink, ABottomBannerOf50PixelsOn960IsOneHundredCanvasUnitsOf1920) {
  ShopWorld world;
  world.Boot(false);
  engine::Screen::SetSize(540, 960);
  *UIManager::canvasHeight = 1920;
  auto o = engine::SceneObject::CreateUI("Menu", {});
  auto& menu = static_cast<engine::RectTransform&>(o->transform());
  menu.SetAnchorMin({0, 0});
  menu.SetAnchorMax({1, 1});
  // 50 pixels * 1920 / 960 = 100 canvas units, applied to the lower edge when the last argument is
  // false.
  BannerView::Shrink(menu, 50, false);
  EXPECT_EQ(menu.offsetMin().x, 0);
  EXPECT_EQ(menu.offsetMin().y, 100);
  EXPECT_EQ(menu.offsetMax().y, 0);
  // For a top banner the inset moves to the upper edge, where it is negative, and the lower inset
  // from the previous call is cleared rather than added to.
  BannerView::Shrink(menu, 50, true);
  EXPECT_EQ(menu.offsetMin().y, 0);
  EXPECT_EQ(menu.offsetMax().y, -100);
  BannerView::Reset(menu);
  EXPECT_EQ(menu.offsetMax().y, 0);
}

}  // namespace
