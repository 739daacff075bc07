#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;

/// Sets the scale factor of the root canvas on its object from the screen, once per
/// frame in the canvas pass (and when enabled, or on Apply()).
///   ConstantPixelSize: `scaleFactor` as set.
///   ScaleWithScreenSize: the canvas keeps `referenceResolution` on one axis and follows
///     the screen's aspect on the other. With MatchWidthOrHeight a match above 0.5 keeps
///     the reference height (scale = screen height / reference height), otherwise the
///     reference width (scale = screen width / reference width), so the canvas is always
///     exactly the size the UI code computes from the reference resolution and the
///     screen's aspect; Expand keeps the whole reference area visible (the smaller
///     scale), Shrink fills the screen with it (the larger).
///   ConstantPhysicalSize: the screen's dots per inch over the dots per inch of the chosen unit.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// ConstantPixelSize: the scale factor.
  float scaleFactor = 1;
  /// ScaleWithScreenSize: the canvas size the layouts were made for, in canvas units.
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 keeps the reference width, 1 the reference height (see above for values between).
  float matchWidthOrHeight = 0;
  /// Sprite pixels per canvas unit for sprites of 100 pixels per unit (copied to the canvas).
  float referencePixelsPerUnit = 100;
  /// ConstantPhysicalSize: the unit sizes are given in, and the dpi a sprite was made for.
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96;
  float defaultSpriteDPI = 96;

  /// The scale factor these settings give for a screen of this size in pixels.
  float ComputeScaleFactor(Vector2 screenSize) const;
  /// Sets the canvas's scale factor from the current screen now, and places the canvas.
  void Apply();

  void OnEnable() override;
  void Fields(FieldVisitor& v) override;
};

constexpr EnumMember<CanvasScaler::ScaleMode> kScaleModeMembers[] = {
    {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
    {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}};
constexpr std::span<const EnumMember<CanvasScaler::ScaleMode>> EnumMembers(CanvasScaler::ScaleMode) {
  return kScaleModeMembers;
}
constexpr EnumMember<CanvasScaler::ScreenMatchMode> kScreenMatchModeMembers[] = {
    {"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
    {"Expand", CanvasScaler::ScreenMatchMode::Expand},
    {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}};
constexpr std::span<const EnumMember<CanvasScaler::ScreenMatchMode>> EnumMembers(CanvasScaler::ScreenMatchMode) {
  return kScreenMatchModeMembers;
}
constexpr EnumMember<CanvasScaler::Unit> kUnitMembers[] = {{"Centimeters", CanvasScaler::Unit::Centimeters},
                                                           {"Millimeters", CanvasScaler::Unit::Millimeters},
                                                           {"Inches", CanvasScaler::Unit::Inches},
                                                           {"Points", CanvasScaler::Unit::Points},
                                                           {"Picas", CanvasScaler::Unit::Picas}};
constexpr std::span<const EnumMember<CanvasScaler::Unit>> EnumMembers(CanvasScaler::Unit) { return kUnitMembers; }

}  // namespace engine
