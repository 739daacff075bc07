#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

/// How a root canvas is placed.
enum class RenderMode {
  /// Over everything, in screen pixels: the canvas covers the screen.
  ScreenSpaceOverlay,
  /// In screen pixels like the overlay, drawn by `worldCamera` (the backend decides the pass).
  ScreenSpaceCamera,
  /// A rectangle in the world, seen through `worldCamera` (or the main camera).
  WorldSpace,
};
constexpr EnumMember<RenderMode> kRenderModeMembers[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                         {"WorldSpace", RenderMode::WorldSpace}};
constexpr std::span<const EnumMember<RenderMode>> EnumMembers(RenderMode) { return kRenderModeMembers; }

/// The surface UI graphics are drawn on: the graphics below a canvas belong to it.
/// A root canvas (no enabled canvas above it) in a screen-space mode covers the screen:
/// its rect transform is sized to the screen size divided by its scale factor, scaled
/// by the scale factor and centred on the screen, so one canvas unit is `scaleFactor`
/// pixels and world positions below it are screen pixels. A nested canvas draws with
/// its root's order unless `overrideSorting` gives it its own sorting layer and order.
/// Drawing and hit testing go by (sorting layer, sorting order), lower first, then by
/// hierarchy order (later siblings and children in front). A disabled canvas draws and
/// receives nothing of its subtree. Needs a rect transform on its object.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of a ScreenSpaceCamera or WorldSpace canvas (main camera when unset).
  Ref<Camera> worldCamera;
  /// Distance in front of the camera for ScreenSpaceCamera, in world units.
  float planeDistance = 100;
  /// A nested canvas with this set sorts by its own layer and order.
  bool overrideSorting = false;
  /// Order within the sorting layer; higher draws later (in front).
  int sortingOrder = 0;
  /// Sorting layer; layers draw in ascending id order, 0 being the default layer.
  int sortingLayerID = 0;
  /// Sprite pixels per canvas unit for sprites of 100 pixels per unit.
  float referencePixelsPerUnit = 100;

  /// The pixels per canvas unit: the root's scale factor (set by a CanvasScaler or by code).
  float scaleFactor() const;
  /// Sets a root canvas's scale factor (a CanvasScaler on the object overwrites it each frame).
  void SetScaleFactor(float factor);

  /// True when no enabled canvas is above this one.
  bool isRootCanvas() const;
  /// The outermost enabled canvas of this one's chain (itself for a root).
  Ref<Canvas> rootCanvas() const;
  /// The rect transform of the canvas's object, or nullptr when it has none.
  RectTransform* rectTransform() const;
  /// The camera that sees this canvas (worldCamera, else the main camera); unset for an overlay.
  Ref<Camera> ViewingCamera() const;

  /// The nearest enabled canvas on `object` or above it, or unset.
  static Ref<Canvas> Of(const SceneObject& object);

  /// Places a root screen-space canvas over the screen for the current screen size and
  /// scale factor (the canvas pass does this every frame; call it after changing either).
  void UpdateRootRect();
  /// Every enabled root canvas of the world, in scene order (transient: do not store).
  static std::span<const Ref<Canvas>> RootCanvases();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  float scaleFactor_ = 1;
};

}  // namespace engine
