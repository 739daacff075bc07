/*
 * Works out a root canvas's scale factor from the screen's size or dots per inch and hands it
 * over. ComputeScaleFactor only calculates; Apply reads the screen, passes the result to the
 * canvas on the same object and has it place itself. OnEnable applies at once, without waiting for
 * the canvas pass.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
      // A 1600 by 900 screen over an 800 by 600 reference gives 2 by width and 1.5 by height:
      // Expand takes 1.5, Shrink 2, and a match of exactly 0.5 still takes the width's 2.
      const float byWidth = screen.x / referenceResolution.x;
      const float byHeight = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: return matchWidthOrHeight > 0.5f ? byHeight : byWidth;
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
      }
      return 1;
    }
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
      float unitDpi = 1;
      switch (physicalUnit) {
        case Unit::Centimeters: unitDpi = 2.54f; break;
        case Unit::Millimeters: unitDpi = 25.4f; break;
        case Unit::Inches: unitDpi = 1; break;
        case Unit::Points: unitDpi = 72; break;
        case Unit::Picas: unitDpi = 6; break;
      }
      // At 96 dots per inch a point is 96 / 72, about 1.33 pixels.
      return dpi / unitDpi;
    }
  }
  return 1;
}

void CanvasScaler::Apply() {
  Ref<Canvas> canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  float factor = ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  // A screen of zero width or height can give 0; the canvas then keeps the factor it had.
  if (factor > 0) canvas->SetScaleFactor(factor);
  canvas->referencePixelsPerUnit = referencePixelsPerUnit;
  // The canvas pass leaves placing to Apply while the scaler is enabled, so this runs whatever the
  // factor was.
  canvas->UpdateRootRect();
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::Fields(FieldVisitor& v) {
  v("uiScaleMode", uiScaleMode);
  v("scaleFactor", scaleFactor);
  v("referenceResolution", referenceResolution);
  v("screenMatchMode", screenMatchMode);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("referencePixelsPerUnit", referencePixelsPerUnit);
  v("physicalUnit", physicalUnit);
  v("fallbackScreenDPI", fallbackScreenDPI);
  v("defaultSpriteDPI", defaultSpriteDPI);
}

ENGINE_REGISTER_TYPE(CanvasScaler, "Engine.CanvasScaler");

}  // namespace engine
