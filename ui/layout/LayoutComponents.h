#pragma once

#include <optional>
#include <span>

#include "base/maths/MathsUtils.h"
#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/LayoutElement.h"
#include "ui/draw/DrawableBase.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// The engine layout element of its object, limited and switched by layout data: two
/// frames after being enabled its preferred height (and width) become `maxHeight`
/// (`maxWidth`) when limited and the element is larger, else the preferred sizes it had
/// at creation; with `ignoreLayoutIfChildIsDisabled` it drops out of its group's layout
/// while it has no child or its first child is switched off, checked after each draw
/// and, with `monitorChildState`, every frame. Without a layout element it logs a layout
/// error at creation and does nothing.
class ExtendedLayoutElement : public DrawableBase {
 public:
  bool limitHeight = false;
  float maxHeight = 0;
  bool limitWidth = false;
  float maxWidth = 0;
  bool ignoreLayoutIfChildIsDisabled = false;
  bool monitorChildState = false;

  /// Takes the element out of the layout when it has no child or its first child's own
  /// active flag is off; else puts it back.
  void IgnoreLayoutIfChildIsDisabled();
  /// The preferred sizes taken at creation.
  engine::Vector2 defaultSize() const { return {defaultWidth, defaultHeight}; }

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void AfterDrawnChildren() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine LimitSizeAfterTwoFrames();

  float defaultHeight = 0;
  float defaultWidth = 0;
  engine::Ref<engine::LayoutElement> layout;
};

/// Makes its element's width a whole number of grid cells when it first becomes active:
/// `minWidth` plus as many `cellSize` cells as fit in the canvas width less `bordersSize`
/// and `minWidth`. A cell size of 0, or a width of 0 or less, changes nothing.
class GridWidthHelper : public ZorvoUIBehaviour {
 public:
  int bordersSize = 0;
  int minWidth = 0;
  int cellSize = 0;

  /// The width for a canvas of this width, or nothing when none applies.
  std::optional<float> WidthFor(float canvasWidth) const;

  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Changes its canvas's scaler (and the main camera's fit) at creation when the camera's
/// aspect compares with `aspectRatioThreshold` as `modifyWhenCameraAspectIs` says; on the
/// UI manager's canvas the manager then computes its canvas size again. Without a camera
/// or a canvas scaler it logs a layout error and changes nothing.
class CanvasScalerModifier : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;
  bool modifyReferenceResolution = true;
  engine::Vector2 alternativeReferenceResolution;
  bool modifyMatchWidthOrHeight = false;
  float alternativeMatchWidthOrHeight = 0;
  bool modifyCameraResizeFitHeight = false;
  bool alternativeCameraResizeFitHeight = false;
  /// How the camera's aspect compares with the threshold when the alternatives apply.
  Comparison modifyWhenCameraAspectIs = Comparison::LessThan;
  float aspectRatioThreshold = 1.333f;

  /// Whether `aspect` passes the comparison with the threshold (Equal: approximately).
  bool Applies(float aspect) const;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A second canvas that scales as the UI manager's canvas does: when it first becomes
/// active its canvas is seen by the scene's main camera and its scaler copies the UI
/// canvas scaler's mode, reference resolution, match mode, match and reference pixels per
/// unit. Without either scaler it logs a layout error and changes nothing.
class DynamicCanvasInitializer : public engine::Component {
 public:
  void OnStart() override;
};

/// Copies its rect transform's values into fields at creation, for inspection.
class DebugRectTransform : public ZorvoUIBehaviour {
 public:
  /// Copies the rect transform's values into the fields.
  void ReadValues();

  engine::Vector2 anchoredPosition, anchorMin, anchorMax, offsetMin, offsetMax, pivot, size;
  engine::Rect rect;

  void OnCreate() override { ReadValues(); }
};

}  // namespace Zorvo
