/*
 * Fits layout elements, grid widths and canvas scalers to sizes known only at run time. The
 * components do not call one another and mostly work on engine components of their own object, but
 * several meet at the UI manager. The scaler modifier acts at creation and may have the manager
 * compute its canvas size again, while the grid helper and the second canvas read the manager's
 * values at start. A required component that is missing is logged or skipped, and the layout is
 * left as it was.
 */
#include "ui/layout/LayoutComponents.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "services/camera/CameraResize.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {
namespace {

// Gives the object's scene path and the component's registered type name, so the log entry leads
// to the exact component.
void ReportLayoutError(const engine::Component& component, const std::string& what) {
  engine::Log::Error("\"" + component.sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(component) + " " +
                     what);
}

}  // namespace

// ---- ExtendedLayoutElement ----

void ExtendedLayoutElement::OnCreate() {
  DrawableBase::OnCreate();
  layout = GetComponent<engine::LayoutElement>();
  if (!layout) {
    ReportLayoutError(*this, "needs an Engine.LayoutElement on the same object");
    return;
  }
  // Taken before any limit is written, since these are the sizes LimitSizeAfterTwoFrames goes back
  // to when no limit applies.
  defaultHeight = layout->preferredHeight();
  defaultWidth = layout->preferredWidth();
}

// The routine starts at every enable, so the element is measured anew each time it is shown.
void ExtendedLayoutElement::OnEnable() {
  if (layout) StartRoutine(LimitSizeAfterTwoFrames());
}

engine::Routine ExtendedLayoutElement::LimitSizeAfterTwoFrames() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  engine::Ref<engine::RectTransform> rect = rectTransform();
  // Checked after the waits, because either component may have gone in those two frames.
  if (!layout || !rect) co_return;
  // With a maximum of 200 and a default of 120, a measured height of 260 gives 200, while 150
  // gives 120. The comparison is strict, so exactly 200 also gives 120.
  layout->SetPreferredHeight(limitHeight && rect->sizeDelta().y > maxHeight ? maxHeight : defaultHeight);
  layout->SetPreferredWidth(limitWidth && rect->sizeDelta().x > maxWidth ? maxWidth : defaultWidth);
}

void ExtendedLayoutElement::IgnoreLayoutIfChildIsDisabled() {
  if (!layout) return;
  const engine::SceneObject& object = sceneObject();
  // The count is tested first, so childAt(0) is never asked of an object without children.
  layout->SetIgnoreLayout(object.childCount() == 0 || !object.childAt(0).activeSelf());
}

void ExtendedLayoutElement::AfterDrawnChildren() {
  if (ignoreLayoutIfChildIsDisabled) IgnoreLayoutIfChildIsDisabled();
}

void ExtendedLayoutElement::OnUpdate() {
  // Catches a first child switched on or off between draws, which AfterDrawnChildren alone would
  // notice only at the next draw.
  if (monitorChildState && ignoreLayoutIfChildIsDisabled) IgnoreLayoutIfChildIsDisabled();
}

void ExtendedLayoutElement::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("limitHeight", limitHeight);
  v("maxHeight", maxHeight);
  v("limitWidth", limitWidth);
  v("maxWidth", maxWidth);
  v("ignoreLayoutIfChildIsDisabled", ignoreLayoutIfChildIsDisabled);
  v("monitorChildState", monitorChildState);
}

// ---- GridWidthHelper ----

std::optional<float> GridWidthHelper::WidthFor(float canvasWidth) const {
  // Guards the division below.
  if (cellSize == 0) return std::nullopt;
  // For a canvas of 1000, borders of 40, a minimum of 100 and cells of 200, 860 / 200 = 4.3 rounds
  // down to 4 cells and the width is 900. The floor also rounds negative results down, so on a
  // narrow canvas whole cells are taken off the minimum.
  const float cells = std::floor((canvasWidth - static_cast<float>(bordersSize) - static_cast<float>(minWidth)) /
                                 static_cast<float>(cellSize));
  const float width = static_cast<float>(minWidth) + cells * static_cast<float>(cellSize);
  // Written as a negation so that a NaN width is refused along with zero and negative ones.
  if (!(width > 0)) return std::nullopt;
  return width;
}

void GridWidthHelper::OnStart() {
  engine::Ref<engine::RectTransform> rect = rectTransform();
  if (!rect) return;
  // Only the width is replaced; the current height is passed back unchanged.
  if (std::optional<float> width = WidthFor(*UIManager::canvasWidth)) rect->SetSizeDelta({*width, rect->sizeDelta().y});
}

void GridWidthHelper::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("bordersSize", bordersSize);
  v("minWidth", minWidth);
  v("cellSize", cellSize);
}

// ---- CanvasScalerModifier ----

bool CanvasScalerModifier::Applies(float aspect) const {
  const float t = aspectRatioThreshold;
  switch (modifyWhenCameraAspectIs) {
    case Comparison::LessThan: return aspect < t;
    case Comparison::LessThanOrEqual: return aspect <= t;
    // A computed ratio seldom equals a typed decimal exactly, so only this case allows for
    // rounding; the others compare the raw values.
    case Comparison::Equal: return engine::Mathf::Approximately(aspect, t);
    case Comparison::GreaterThan: return aspect > t;
    case Comparison::GreaterThanOrEqual: return aspect >= t;
  }
  // Reached only with a value outside the enum, which then changes nothing.
  return false;
}

void CanvasScalerModifier::OnCreate() {
  if (!mainCamera) {
    ReportLayoutError(*this, "needs its mainCamera");
    return;
  }
  // With the default LessThan and 1.333, a 5:4 camera (1.25) gets the alternatives, but a 4:3 one
  // (1.3333) is just above the threshold and does not.
  if (!Applies(mainCamera->aspect())) return;
  auto scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    ReportLayoutError(*this, "needs an Engine.CanvasScaler on the same object");
    return;
  }
  if (modifyReferenceResolution) scaler->referenceResolution = alternativeReferenceResolution;
  if (modifyMatchWidthOrHeight) scaler->matchWidthOrHeight = alternativeMatchWidthOrHeight;
  // A camera without a CameraResize is only logged; the scaler changes made above stay in force.
  if (modifyCameraResizeFitHeight) {
    if (auto resize = mainCamera->GetComponent<CameraResize>())
      resize->stretchToFitDesignHeight = alternativeCameraResizeFitHeight;
    else
      ReportLayoutError(*this, "changes the fit of a camera without a Zorvo.CameraResize");
  }
  engine::Ref<UIManager> manager = UIManager::instance;
  // Comparing the object addresses tells whether this is the manager's own canvas. It runs after
  // the scaler is changed so that the new size is computed from the new settings.
  if (manager && manager->canvas && &manager->canvas->sceneObject() == &sceneObject()) manager->CalculateCanvasSize();
}

void CanvasScalerModifier::Fields(engine::FieldVisitor& v) {
  v("mainCamera", mainCamera);
  v("modifyReferenceResolution", modifyReferenceResolution);
  v("alternativeReferenceResolution", alternativeReferenceResolution);
  v("modifyMatchWidthOrHeight", modifyMatchWidthOrHeight);
  v("alternativeMatchWidthOrHeight", alternativeMatchWidthOrHeight);
  v("modifyCameraResizeFitHeight", modifyCameraResizeFitHeight);
  v("alternativeCameraResizeFitHeight", alternativeCameraResizeFitHeight);
  v("modifyWhenCameraAspectIs", modifyWhenCameraAspectIs);
  v("aspectRatioThreshold", aspectRatioThreshold);
}

// ---- DynamicCanvasInitializer ----

void DynamicCanvasInitializer::OnStart() {
  auto canvas = GetComponent<engine::Canvas>();
  auto scaler = GetComponent<engine::CanvasScaler>();
  engine::Ref<UIManager> manager = UIManager::instance;
  engine::Ref<engine::CanvasScaler> source;
  if (manager && manager->canvas) source = manager->canvas->GetComponent<engine::CanvasScaler>();
  // Everything is checked before the first write, so the canvas is never left with only part of
  // the settings.
  if (!canvas || !scaler || !source) {
    ReportLayoutError(*this, "needs an Engine.Canvas and an Engine.CanvasScaler, and the UI manager's canvas a scaler");
    return;
  }
  canvas->worldCamera = engine::Camera::main();
  // The settings are copied once, so later changes to the source scaler are not followed.
  scaler->uiScaleMode = source->uiScaleMode;
  scaler->referenceResolution = source->referenceResolution;
  scaler->screenMatchMode = source->screenMatchMode;
  scaler->matchWidthOrHeight = source->matchWidthOrHeight;
  scaler->referencePixelsPerUnit = source->referencePixelsPerUnit;
}

// ---- DebugRectTransform ----

void DebugRectTransform::ReadValues() {
  engine::Ref<engine::RectTransform> r = rectTransform();
  if (!r) return;
  // The fields are a snapshot; they keep these values when the element moves, until ReadValues is
  // called again.
  anchoredPosition = r->anchoredPosition();
  anchorMin = r->anchorMin();
  anchorMax = r->anchorMax();
  offsetMin = r->offsetMin();
  offsetMax = r->offsetMax();
  pivot = r->pivot();
  size = r->sizeDelta();
  rect = r->rect();
}

ENGINE_REGISTER_TYPE(ExtendedLayoutElement, "Zorvo.ExtendedLayoutElement");
ENGINE_REGISTER_TYPE(GridWidthHelper, "Zorvo.GridWidthHelper");
ENGINE_REGISTER_TYPE(CanvasScalerModifier, "Zorvo.CanvasScalerModifier");
ENGINE_REGISTER_TYPE(DynamicCanvasInitializer, "Zorvo.DynamicCanvasInitializer");
ENGINE_REGISTER_TYPE(DebugRectTransform, "Zorvo.DebugRectTransform");

}  // namespace Zorvo
