#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class RectTransform;
struct UIRenderItem;

/// Base of everything drawn on a UI canvas: a colour and whether the pointer can hit it.
/// A graphic covers its rect transform's rectangle; it is drawn and hit only while it
/// is enabled on an active object below an enabled canvas. Needs a rect transform.
class Graphic : public Component {
 public:
  /// The graphic's colour (a sprite's tint).
  Color color = Color::white();
  /// The pointer can hit this graphic (subject to the canvas groups' blocksRaycasts).
  bool raycastTarget = true;

  /// A colour multiplied into `color` when drawn (a button's state tint); not saved.
  Color tint() const { return tint_; }
  /// Sets the state tint (Selectable does this).
  void SetTint(Color tint) { tint_ = tint; }
  /// color × tint: the colour drawn, before the canvas groups' alpha.
  Color DrawnColor() const;

  /// The rect transform of the graphic's object, or null (transient).
  RectTransform* rectTransform() const;
  /// The nearest enabled canvas on this object or above it, or unset.
  Ref<Canvas> canvas() const;
  /// True when `screenPoint` (pixels) falls in the graphic's rectangle, as the canvas's
  /// camera sees it (for a world-space canvas). `camera` is that camera or null. The
  /// pointer asks only about points within the bounds of the rectangle's corners.
  virtual bool ContainsScreenPoint(Vector2 screenPoint, const class Camera* camera) const;
  /// Writes what the backend needs to draw this graphic; the render list has filled the
  /// placement, colour and ordering already. The render list calls it on each use and
  /// compares the result with the item it kept, so it must only read.
  virtual void FillRenderItem(UIRenderItem& item) const;

  void OnCreate() override;
  /// Turning on or off (with its object) reaches the canvas render list.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
