// Every component of the model-view-controller layer, the show conditions, views, widgets,
// interstitial rules, feedback components, item lists and scroll views can be written in layout data by its full
// type name, and bad values name the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/AdControls.h"
#include "ui/buttons/LinkButtons.h"
#include "ui/conditions/DrawPassConditions.h"
#include "ui/interstitial/InterstitialComponents.h"
#include "ui/layout/LayoutComponents.h"
#include "ui/widgets/CrossPromoImage.h"
#include "ui/widgets/TimeTexts.h"
#include "ui/widgets/UrlImage.h"

namespace {

// Type names without their "Zorvo." prefix, which the first test adds. The same list drives the
// registry check and the generated layout, so each name has to be registered as a component, have
// a factory and load with its fields left out, because a generated entry carries nothing but its
// type. The list is kept by hand: a new component is covered by that test only once its name is
// added here. A name entered twice would go unnoticed, since the child count and the list size
// would both rise by one.
const std::vector<std::string> kComponents = {"RootUIModel",
                                              "RootUIController",
                                              "MenuController",
                                              "UIController",
                                              "RequestShowUIMessageGeneratorComponent",
                                              "ShowEveryXGamesUI",
                                              "ShowEveryXSecondsUI",
                                              "ShowIfCameFromMenu",
                                              "ShowIfConfiguredIntUI",
                                              "ShowIfConfiguredUI",
                                              "ShowIfFirstVisit",
                                              "ShowIfFirstVisitToday",
                                              "ShowIfGotRealTime",
                                              "ShowIfIAPUI",
                                              "ShowIfParameterExists",
                                              "ShowIfParameterUI",
                                              "ShowIfPlatformUI",
                                              "ShowIfStringEqualsUI",
                                              "ShowOnceAGameUI",
                                              "ShowSpecificUI",
                                              "ShopEngagementUI",
                                              "DrawIfAny",
                                              "DrawIfConfiguredUI",
                                              "DrawIfDeviceName",
                                              "DrawIfGotRealTime",
                                              "DrawIfHasInternetConnection",
                                              "DrawIfIAPInitialized",
                                              "DrawIfIAPOwned",
                                              "DrawIfNotificationsRequestPlacement",
                                              "DrawIfRefreshedByMessage",
                                              "DrawIfTutorialShown",
                                              "DrawIfShopEngagement",
                                              "ShouldDrawPoller",
                                              "DrawOtherWhenEnabled",
                                              "ShopEngagementSetter",
                                              "TextView",
                                              "ImageView",
                                              "ColorView",
                                              "ProgressBarView",
                                              "InputTextView",
                                              "RectTransformView",
                                              "TickingUIRefresher",
                                              "RequestNotificationsPermissionOnDraw",
                                              "MessageDispatcherOnUIEnable",
                                              "MessageDispatcherOnUIRefresh",
                                              "MessageDispatcherOnTimeLeft",
                                              "MessageDispatcherOnTimeout",
                                              "MessageDispatcherOnProgressComplete",
                                              "ShopItemModel",
                                              "ShopItemInitParamsModel",
                                              "ShopItemWithIconModel",
                                              "ShopItemIcon",
                                              "ShopItemMenuButtonParameterSetter",
                                              "SetRectPositionOnDraw",
                                              "RedrawObjectOnTimeout",
                                              "ForceDrawOnUpdate",
                                              "ReleaseActivator",
                                              "FilledImageProgressBar",
                                              "MaskedProgressBar",
                                              "ScaledProgressBar",
                                              "SegmentedProgressBar",
                                              "SegmentedColoredProgressBar",
                                              "AnimatedSegmentedProgressBar",
                                              "AnimatedProgressBar",
                                              "StaticTimeTextByMinutesUI",
                                              "TimerText",
                                              "TimeTextModel",
                                              "TimerProgressModel",
                                              "AnimateTimerText",
                                              "CurrencyCounter",
                                              "CounterTextAnimationTrigger",
                                              "InterstitialPopupChooser",
                                              "InterstitialPopupSetter",
                                              "InterstitialCancelerButton",
                                              "DelayMenuAfterInterstitialButton",
                                              "DismissPopupOnTimeout",
                                              "SoundPlayerView",
                                              "ClickSound",
                                              "ClickVibration",
                                              "ToggleSoundButton",
                                              "ToggleMusicButton",
                                              "ToggleVibrationButton",
                                              "ToggleScreenRecordingButton",
                                              "AnimationSequenceButton",
                                              "PlaySkeletonAnimationOnDraw",
                                              "AnimationTriggerView",
                                              "HorizontalItemsList",
                                              "VerticalItemsList",
                                              "AdvanceListButton",
                                              "UIHorizontalScroller",
                                              "UIVerticalScroller",
                                              "HorizontalScrollingDragInputCapture",
                                              "VerticalScrollingDragInputCapture",
                                              "ScrollViewAnchor",
                                              "SnappingScrollView",
                                              "ExtendedScrollView",
                                              "PageColorIndicator",
                                              "PageIndicatorsView",
                                              "MagnifyAtCenter",
                                              "UIParallaxer",
                                              "TabBar",
                                              "AnimatedTransitionsTabBar",
                                              "ExtendedLayoutElement",
                                              "GridWidthHelper",
                                              "CanvasScalerModifier",
                                              "DynamicCanvasInitializer",
                                              "DebugRectTransform",
                                              "UrlButton",
                                              "PrivacyPolicyButton",
                                              "SupportMailButton",
                                              "MoreGamesButton",
                                              "RateUsButton",
                                              "LikeUsButton",
                                              "UrlImage",
                                              "UrlMovie",
                                              "CrossPromoImage",
                                              "ComicsPlayer",
                                              "ComicsFrame",
                                              "ShowIfComicsIsLoaded",
                                              "ShowIfComicsIsLoading",
                                              "ShowIfComicsFailedToLoad",
                                              "LoadComicsButton",
                                              "GrantDailyRewardButton",
                                              "DailyRewardConditionalMenuButton",
                                              "ReplayKitManager",
                                              "RecordingTimer",
                                              "BroadcastButton",
                                              "BeginStopBroadcastButton",
                                              "PauseResumeBroadcastButton",
                                              "ToggleBroadcastCameraButton",
                                              "ToggleBroadcastMicrophoneButton",
                                              "StopBroadcastButton",
                                              "PresentLastScreenRecordingButton",
                                              "EveryplayReplayButton",
                                              "ShowIfBroadcasting",
                                              "ShowIfScreenRecording",
                                              "ShowIfScreenRecordingEnabled",
                                              "ShowIfScreenRecordingSupported",
                                              "ShowIfEveryplaySupported"};

// These names are registered with the Asset kind, so the first test looks them up but leaves them
// out of the generated layout, whose entries sit under "components". It does not ask for a factory
// here either, as it does for kComponents. A type that changes kind has to move to the other list
// as well, because each loop checks for its own kind.
const std::vector<std::string> kAssets = {"RequestShowUIMessageGenerator",
                                          "RequestEnqueueUIMessageGenerator",
                                          "RequestHideUIMessageGenerator",
                                          "RequestLoadUIAsyncMessageGenerator",
                                          "UILoadedAsyncMessageGenerator",
                                          "RootUIShownMessageGenerator",
                                          "RootUIHiddenMessageGenerator",
                                          "LanguageChangedMessageGenerator",
                                          "AnchorChangedMessageGenerator",
                                          "ShopItemConfig",
                                          "ShopItemWithIconConfig",
                                          "Shop",
                                          "MVCTutorialManager",
                                          "NotificationsPermissionController",
                                          "NotificationsManager",
                                          "RequestAllowNotificationsMessageGenerator"};

TEST(LayoutData, EveryComponentLoadsFromALayoutByItsFullTypeName) {
  std::string objects;
  for (const std::string& name : kComponents) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Zorvo." + name);
    // An assertion, not an expectation, because type is dereferenced right below and a null
    // pointer would crash the run. It ends the whole test, so names after the first unknown one
    // are not checked in that run.
    ASSERT_TRUE(type) << name;
    EXPECT_EQ(type->kind, engine::TypeInfo::Kind::Component) << name;
    EXPECT_TRUE(type->create) << name;
    // JSON allows no trailing comma, so the separator is written in front of an entry and skipped
    // while the text is still empty.
    if (!objects.empty()) objects += ", ";
    // For "TimerText" this appends {"name": "TimerText", "components": [{"type":
    // "Zorvo.TimerText"}]}. Each component gets an object of its own, so none shares one with
    // another from the list. The name goes in unescaped, which works as long as names hold no
    // quotes or backslashes.
    objects += R"({"name": ")" + name + R"(", "components": [{"type": "Zorvo.)" + name + R"("}]})";
  }
  for (const std::string& name : kAssets) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Zorvo." + name);
    ASSERT_TRUE(type) << name;
    EXPECT_EQ(type->kind, engine::TypeInfo::Kind::Asset) << name;
  }
  // The fixture takes pairs of file path and file text. It is not used again by name, but the load
  // below goes through Resources::Current(), so the world has to exist by then. The generated
  // objects hang under one parent, since the template is handed back as one object whose children
  // can be counted. The closing "]}]}" ends the children, the parent, the object list and the
  // document, in that order.
  ui_fixture::UiWorld w({{"Menus/Everything.json",
                          R"({"format": 1, "objects": [{"name": "Everything", "children": [)" + objects + "]}]}"}});
  auto layout = engine::Resources::Current().LoadTemplate("Menus/Everything");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->childCount(), kComponents.size());
}

// Pairs a layout that must load with one that must be refused, and checks that the refusal leads
// the reader to the file and the exact field.
TEST(LayoutData, FieldsReadTheirNamedValuesAndBadValuesNameTheField) {
  // Covers different forms of value: enumerators written by name, both directly on a component and
  // inside a list of records, and a value given as the number 3. The lower-case "blacklist" is how
  // that enumerator is spelled in the code. The format, interstitials and showAboveOrEqual values
  // are not read back, so the test only requires that they are accepted.
  const std::string good = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.TimerText", "_formats": [{"resolution": "MinutesHours", "format": "{2}:{1:00}"}]},
      {"type": "Zorvo.InterstitialCancelerButton", "cancelType": "blacklist", "interstitials": ["RateUsPopup"]},
      {"type": "Zorvo.ShowIfPlatformUI", "showInPlatforms": 3},
      {"type": "Zorvo.ShopEngagementUI", "engagementLevel": "Buyer", "showAboveOrEqual": true}]}]})";
  // The only bad value is "Weeks", which names no member of TimeResolution. It sits in the first
  // record of the list, so the path expected in the message has index 0.
  const std::string bad = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.TimerText", "_formats": [{"resolution": "Weeks"}]}]}]})";
  ui_fixture::UiWorld w({{"Menus/Good.json", good}, {"Menus/Bad.json", bad}});
  auto layout = engine::Resources::Current().LoadTemplate("Menus/Good");
  ASSERT_TRUE(layout);
  auto timer = layout->GetComponent<Zorvo::TimerText>();
  // Has to stop the test on a wrong size, because the next line reads element 0, which an empty
  // list does not have.
  ASSERT_EQ(timer->_formats.size(), 1u);
  EXPECT_EQ(timer->_formats[0].resolution, Zorvo::TimeResolution::MinutesHours);
  EXPECT_EQ(layout->GetComponent<Zorvo::InterstitialCancelerButton>()->cancelType,
            Zorvo::InterstitialCancelerButton::CancelType::blacklist);
  EXPECT_EQ(static_cast<int>(layout->GetComponent<Zorvo::ShowIfPlatformUI>()->showInPlatforms), 3);
  EXPECT_EQ(layout->GetComponent<Zorvo::ShopEngagementUI>()->engagementLevel,
            Zorvo::GameState::ShopEngagementType::Buyer);
  // A try block is used in place of EXPECT_THROW because the text of the exception is examined
  // afterwards. If nothing is thrown, FAIL records it and leaves the test. An exception of another
  // type is not caught here and GoogleTest reports it as a failure.
  try {
    engine::Resources::Current().LoadTemplate("Menus/Bad");
    FAIL() << "a resolution that names no member loaded";
  } catch (const engine::DataError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("Menus/Bad"), std::string::npos) << text;
    // The message must carry the full path: the list's key, the record's index and the key within
    // the record. Naming "resolution" alone would not tell which entry is wrong when there are
    // several.
    EXPECT_NE(text.find("_formats[0].resolution"), std::string::npos) << text;
  }
}

// Does for link and layout components what the previous test does for timers and conditions, with
// four refused layouts instead of one. Three are refused for an unknown enumerator name, the
// fourth for a key its component does not accept.
TEST(LayoutData, LinkAndLayoutComponentsReadTheirKindsByNameAndRefuseOthersNamingTheField) {
  // The button and the picture both take a crossPromoType but get different values, Exit and
  // Popup, so a mix-up between the two components would show. The useLongTile,
  // aspectRatioThreshold and url values are not read back; they only have to be accepted.
  const std::string good = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.SupportMailButton", "supportType": "Purchase", "useLongTile": true},
      {"type": "Zorvo.CanvasScalerModifier", "modifyWhenCameraAspectIs": "GreaterThanOrEqual",
       "aspectRatioThreshold": 1.5},
      {"type": "Zorvo.UrlImage", "url": "https://example.com/a.png", "showOnlyWhenLoaded": false},
      {"type": "Zorvo.CrossPromoButton", "crossPromoType": "Exit"},
      {"type": "Zorvo.CrossPromoImage", "crossPromoType": "Popup", "fitAspect": true}]}]})";
  // Each refused layout holds one component with one unacceptable entry, so there is only one
  // field the error can be about. Here "Complaint" is not a SupportType.
  const std::string badType = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.SupportMailButton", "supportType": "Complaint"}]}]})";
  const std::string badComparison = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.CanvasScalerModifier", "modifyWhenCameraAspectIs": "About"}]}]})";
  // "Banner" is tried on the same component and key for which "Popup" loads above, so the refusal
  // can come only from the value.
  const std::string badPromoType = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.CrossPromoImage", "crossPromoType": "Banner"}]}]})";
  // A cross-promotion picture's address comes from its type, never from the layout.
  const std::string promoAddress = R"({"format": 1, "objects": [{"name": "Root", "components": [
      {"type": "Zorvo.CrossPromoImage", "url": "https://example.com/a.png"}]}]})";
  // The "url" key that UrlImage accepts in the good layout is refused on CrossPromoImage in
  // PromoAddress.json, so whether a key is accepted depends on the component type it is written
  // under.
  ui_fixture::UiWorld w({{"Menus/Good.json", good},
                         {"Menus/BadType.json", badType},
                         {"Menus/BadComparison.json", badComparison},
                         {"Menus/BadPromoType.json", badPromoType},
                         {"Menus/PromoAddress.json", promoAddress}});
  auto layout = engine::Resources::Current().LoadTemplate("Menus/Good");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->GetComponent<Zorvo::SupportMailButton>()->supportType,
            Zorvo::SupportMailButton::SupportType::Purchase);
  EXPECT_EQ(layout->GetComponent<Zorvo::CanvasScalerModifier>()->modifyWhenCameraAspectIs,
            Zorvo::Comparison::GreaterThanOrEqual);
  EXPECT_FALSE(layout->GetComponent<Zorvo::UrlImage>()->showOnlyWhenLoaded);
  // The layout key is crossPromoType while the member is called type. The two names are separate:
  // renaming the member need not touch layouts, but changing the key breaks the layouts above and
  // the error check below.
  EXPECT_EQ(layout->GetComponent<Zorvo::CrossPromoButton>()->type, Zorvo::CrossPromoConfig::Type::Exit);
  EXPECT_EQ(layout->GetComponent<Zorvo::CrossPromoImage>()->type, Zorvo::CrossPromoConfig::Type::Popup);
  EXPECT_TRUE(layout->GetComponent<Zorvo::CrossPromoImage>()->fitAspect);
  // Pairs each refused file with the key its error has to mention. The first pair spells out its
  // type because the loop deduces the element type from it; the other braces have no type of their
  // own.
  for (const auto& [file, field] : {std::pair<std::string, std::string>{"Menus/BadType", "supportType"},
                                    {"Menus/BadComparison", "modifyWhenCameraAspectIs"},
                                    {"Menus/BadPromoType", "crossPromoType"},
                                    {"Menus/PromoAddress", "url"}}) {
    try {
      engine::Resources::Current().LoadTemplate(file);
      // ADD_FAILURE records the problem and lets the loop go on to the remaining files; FAIL, as
      // used in the previous test, would return from the test at the first one.
      ADD_FAILURE() << file << " loaded";
    } catch (const engine::DataError& error) {
      const std::string text = error.what();
      // Substring searches leave the wording of the message free, as long as it contains both the
      // template path and the key as written in the layout.
      EXPECT_NE(text.find(file), std::string::npos) << text;
      EXPECT_NE(text.find(field), std::string::npos) << text;
    }
  }
}

}  // namespace
