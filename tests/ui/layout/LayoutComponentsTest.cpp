// The layout components: the limited layout element and its child-state switch, grid
// widths of whole cells, canvas-scaler overrides by the camera's aspect, a second canvas
// scaled like the UI's, and the inspected rect values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "services/camera/CameraResize.h"
#include "tests/ui/UiFixture.h"
#include "ui/layout/LayoutComponents.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::Comparison;

/// A main camera with a CameraResize (its fit not started: the object stays inactive
/// until the test has set what it needs).
engine::Ref<engine::Camera> MainCamera(UiWorld& w) {
  // Made inactive, so CameraResize does not start before the caller is ready; a test that needs a
  // running camera activates the object itself.
  auto o = w.t->Make("Camera", false);
  auto& camera = o->AddComponent<engine::Camera>();
  camera.isMainCamera = true;
  o->AddComponent<Zorvo::CameraResize>();
  return engine::Ref<engine::Camera>(&camera);
}

}  // namespace

// The rect's actual size is held against the limit, and the preferred size is what gets changed.
// At first the height of 420 exceeds 300 and becomes 300, while the width of 500 is under 600 and
// keeps its own 480.
TEST(ExtendedLayoutElement, TwoFramesAfterEnablingLimitsItsPreferredSizesOrGivesItsOwnBack) {
  UiWorld w;
  auto o = w.Rect("Panel", 0, 0, 500, 420);
  auto& layout = o->AddComponent<engine::LayoutElement>();
  layout.SetPreferredHeight(350);
  layout.SetPreferredWidth(480);
  auto& element = o->AddComponent<Zorvo::ExtendedLayoutElement>();
  element.limitHeight = true;
  element.maxHeight = 300;
  element.limitWidth = true;
  element.maxWidth = 600;
  o->SetActive(true);
  // The preferred sizes are remembered on enabling; they are what the element gives back when a
  // limit no longer applies.
  EXPECT_EQ(element.defaultSize(), (engine::Vector2{480, 350}));
  w.Step();
  EXPECT_FLOAT_EQ(layout.preferredHeight(), 350) << "one frame is not yet two";
  w.Step();
  EXPECT_FLOAT_EQ(layout.preferredHeight(), 300);
  EXPECT_FLOAT_EQ(layout.preferredWidth(), 480) << "500 is within the width's limit";

  // Turns both cases round: 700 exceeds 600, so the width is limited, and 280 is under 300, so the
  // height returns to 350. That 350 is itself above the limit, which shows that the rect's size
  // decides.
  static_cast<engine::RectTransform&>(o->transform()).SetSizeDelta({700, 280});
  // Switching off and on restarts the two-frame wait. The remembered height must still be 350, not
  // the limited 300 the layout holds by now.
  o->SetActive(false);
  o->SetActive(true);
  w.Step(2);
  EXPECT_FLOAT_EQ(layout.preferredHeight(), 350);
  EXPECT_FLOAT_EQ(layout.preferredWidth(), 600);
}

// AfterDrawnChildren checks the first child once. Without monitoring, a later change to that child
// goes unnoticed until the next such call.
TEST(ExtendedLayoutElement, LeavesTheLayoutWhileItHasNoChildOrItsFirstChildIsOff) {
  UiWorld w;
  auto o = w.Rect("Row", 0, 0, 100, 100);
  auto& layout = o->AddComponent<engine::LayoutElement>();
  auto& element = o->AddComponent<Zorvo::ExtendedLayoutElement>();
  element.ignoreLayoutIfChildIsDisabled = true;
  o->SetActive(true);
  element.AfterDrawnChildren();
  EXPECT_TRUE(layout.ignoreLayout()) << "no child";
  auto child = w.Rect("Item", 0, 0, 10, 10, o, false, true);
  // An active second child, so the last check shows that it cannot keep the row in the layout.
  w.Rect("Second", 0, 0, 10, 10, o, false, true);
  element.AfterDrawnChildren();
  EXPECT_FALSE(layout.ignoreLayout());
  child->SetActive(false);
  w.Step();
  EXPECT_FALSE(layout.ignoreLayout()) << "checked every frame only when monitoring";
  element.monitorChildState = true;
  w.Step();
  EXPECT_TRUE(layout.ignoreLayout()) << "the first child decides, whatever the others";
}

// Both switches are on, so the element would have work in every frame; three frames must still
// produce a single error and not one for each.
TEST(ExtendedLayoutElement, WithoutALayoutElementLogsTheLayoutErrorAndStaysIdle) {
  UiWorld w;
  auto o = w.Rect("Bare", 0, 0, 100, 100);
  auto& element = o->AddComponent<Zorvo::ExtendedLayoutElement>();
  element.ignoreLayoutIfChildIsDisabled = true;
  element.monitorChildState = true;
  o->SetActive(true);
  w.Step(3);
  auto errors = w.t->LogsOfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].condition,
              testing::HasSubstr("\"Canvas/Bare\": Zorvo.ExtendedLayoutElement needs an Engine.LayoutElement"));
}

// The borders and the minimum width are taken off the canvas first, and only whole cells are added
// back. For the first case 1080 - 40 - 200 leaves 840, which holds 5 cells of 150, giving 200 +
// 750 = 950.
TEST(GridWidthHelper, MakesTheWidthAWholeNumberOfCellsAndLeavesZeroCellsOrWidthsAlone) {
  struct Case {
    float canvas;
    int borders, min, cell;
    std::optional<float> width;
  };
  const Case cases[] = {
      {1080, 40, 200, 150, 950},                                       // 200 + 5 × 150
      {1080, 40, 200, 0, std::nullopt},                                // no cells: no division
      {1080, 0, 0, 1080, 1080},         {0, 0, 0, 150, std::nullopt},  // a width of 0 is not applied
      {100, 200, 0, 150, std::nullopt},                                // nor a negative one
  };
  UiWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    *Zorvo::UIManager::canvasWidth = c.canvas;
    // A start width of 333 is none of the computed results, so a width left alone can be told from
    // one that was applied. The height of 77 must survive in every case.
    auto o = w.Rect("Grid", 0, 0, 333, 77);
    auto& grid = o->AddComponent<Zorvo::GridWidthHelper>();
    grid.bordersSize = c.borders;
    grid.minWidth = c.min;
    grid.cellSize = c.cell;
    EXPECT_EQ(grid.WidthFor(c.canvas), c.width);
    o->SetActive(true);
    w.Step();
    auto& rect = static_cast<engine::RectTransform&>(o->transform());
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, c.width.value_or(333));
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 77);
  }
}

// The modifier keeps its default threshold, which the rows at 1.333f hit exactly. Those rows
// separate the strict comparisons from the inclusive ones, and 1.3331f shows that Equal has no
// generous tolerance. A value outside the enum applies nothing.
TEST(CanvasScalerModifier, ComparesTheCamerasAspectWithTheThreshold) {
  struct Case {
    Comparison comparison;
    float aspect;
    bool applies;
  };
  const Case cases[] = {
      {Comparison::GreaterThan, 1.5f, true},
      {Comparison::GreaterThan, 1.333f, false},
      {Comparison::GreaterThanOrEqual, 1.333f, true},
      {Comparison::LessThan, 1.333f, false},
      {Comparison::LessThan, 0.5625f, true},
      {Comparison::LessThanOrEqual, 1.333f, true},
      {Comparison::Equal, 1.333f, true},
      {Comparison::Equal, 1.3331f, false},
      {static_cast<Comparison>(7), 1.5f, false},
  };
  for (const Case& c : cases) {
    Zorvo::CanvasScalerModifier modifier;
    modifier.modifyWhenCameraAspectIs = c.comparison;
    EXPECT_EQ(modifier.Applies(c.aspect), c.applies) << engine::EnumName(c.comparison) << " " << c.aspect;
  }
}

// A screen of 1500 by 1000 has an aspect of 1.5 and passes the threshold. One of 1333 by 1000 sits
// exactly on it, so the strict comparison leaves the scaler, the camera fit and the canvas as they
// were.
TEST(CanvasScalerModifier, OnTheUICanvasOfAWideScreenChangesTheScalerTheFitAndTheCanvasSize) {
  for (int width : {1500, 1333}) {
    SCOPED_TRACE(width);
    UiWorld w({}, width, 1000);
    auto camera = MainCamera(w);
    // The canvas stays off until the scaler and modifier are filled in, because the modifier acts
    // when it is activated.
    w.canvasObject->SetActive(false);
    auto& scaler = w.canvasObject->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    auto& modifier = w.canvasObject->AddComponent<Zorvo::CanvasScalerModifier>();
    modifier.mainCamera = camera;
    modifier.modifyWhenCameraAspectIs = Comparison::GreaterThan;
    modifier.alternativeReferenceResolution = {1920, 1080};
    modifier.modifyMatchWidthOrHeight = true;
    modifier.alternativeMatchWidthOrHeight = 1;
    modifier.modifyCameraResizeFitHeight = true;
    modifier.alternativeCameraResizeFitHeight = false;
    // Computes the size from the unmodified scaler first. On the wide screen the height expected
    // at the end therefore requires the modifier to have it computed again.
    w.manager->CalculateCanvasSize();
    w.canvasObject->SetActive(true);
    const bool wide = width == 1500;
    EXPECT_EQ(scaler.referenceResolution, wide ? (engine::Vector2{1920, 1080}) : (engine::Vector2{1080, 1920}));
    // With a match of 0 the reference width rules: the narrower screen is 1080 units wide and 1080
    // * 1000 / 1333, about 810, high. With a match of 1 the reference height rules.
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, wide ? 1 : 0);
    EXPECT_EQ(camera->GetComponent<Zorvo::CameraResize>()->stretchToFitDesignHeight, !wide);
    // The canvas keeps the reference height on a wide screen: 1080 high, 1620 wide.
    EXPECT_FLOAT_EQ(*Zorvo::UIManager::canvasHeight, wide ? 1080 : 1080 * 1000.0f / 1333);
  }
}

// The overlay's scaler is given no settings of its own, so the values checked at the end have to
// come from the UI canvas.
TEST(DynamicCanvasInitializer, ScalesASecondCanvasAsTheUICanvasAndShowsItThroughTheMainCamera) {
  UiWorld w;
  auto camera = MainCamera(w);
  // MainCamera leaves its object off. The initializer is not handed a camera here and has to find
  // this one, so it is switched on first.
  camera->sceneObject().SetActive(true);
  auto& source = w.canvasObject->AddComponent<engine::CanvasScaler>();
  source.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  source.referenceResolution = {1080, 1920};
  source.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  source.matchWidthOrHeight = 0.7f;
  source.referencePixelsPerUnit = 50;
  auto second = engine::SceneObject::CreateUI("Overlay", {});
  // Off while the canvas, scaler and initializer are added, so the initializer finds the other two
  // when it starts.
  second->SetActive(false);
  auto& canvas = second->AddComponent<engine::Canvas>();
  auto& scaler = second->AddComponent<engine::CanvasScaler>();
  second->AddComponent<Zorvo::DynamicCanvasInitializer>();
  second->SetActive(true);
  w.Step();
  EXPECT_EQ(canvas.worldCamera, camera);
  EXPECT_EQ(scaler.uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler.referenceResolution, (engine::Vector2{1080, 1920}));
  EXPECT_EQ(scaler.screenMatchMode, engine::CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.7f);
  EXPECT_FLOAT_EQ(scaler.referencePixelsPerUnit, 50);
}

// The values are a snapshot. With anchors and pivot at (0, 0) the lower offset equals the
// position, (30, 40), and adding the size of 200 by 100 gives the upper offset, (230, 140).
TEST(DebugRectTransform, CopiesTheRectValuesAtCreation) {
  UiWorld w;
  auto o = w.Rect("Inspected", 30, 40, 200, 100);
  auto& debug = o->AddComponent<Zorvo::DebugRectTransform>();
  o->SetActive(true);
  auto& rect = static_cast<engine::RectTransform&>(o->transform());
  rect.SetAnchoredPosition({1, 1});  // later changes are not followed
  EXPECT_EQ(debug.anchoredPosition, (engine::Vector2{30, 40}));
  EXPECT_EQ(debug.size, (engine::Vector2{200, 100}));
  EXPECT_EQ(debug.anchorMin, (engine::Vector2{0, 0}));
  EXPECT_EQ(debug.pivot, (engine::Vector2{0, 0}));
  EXPECT_EQ(debug.offsetMin, (engine::Vector2{30, 40}));
  EXPECT_EQ(debug.offsetMax, (engine::Vector2{230, 140}));
  EXPECT_FLOAT_EQ(debug.rect.width, 200);
  EXPECT_FLOAT_EQ(debug.rect.height, 100);
}
