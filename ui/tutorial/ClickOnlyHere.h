#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/NameHash.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/SortableUIElement.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Zorvo {

/// A focus overlay that lets clicks through only over one rectangle (canvas units, origin
/// at the overlay's lower-left corner, so the overlay is stretched over the canvas): four
/// blockers, each with a button, cover the rest and raise OnClickedOutside; a pointer
/// arrow points at a spot of the rectangle and a spotlight may fade in over it. The
/// blockers' pivots are at their lower-left corners (layout data). FocusOn enables the
/// component for one frame of work: the next frame it shows the additional object under
/// the overlay and fades the spotlight in, then disables itself. Handlers of
/// OnClickedOutside end with their subscriptions; the blockers' listeners end with it.
class ClickOnlyHere : public SortableUIElement {
 public:
  /// The animator trigger that fades the spotlight in.
  static constexpr int32_t SPOTLIGHT_FADE_IN_TRIGGER = engine::NameHash("FadeIn");

  engine::Ref<engine::RectTransform> spotlight;
  engine::Ref<engine::RectTransform> upperBlock;
  engine::Ref<engine::RectTransform> lowerBlock;
  engine::Ref<engine::RectTransform> leftBlock;
  engine::Ref<engine::RectTransform> rightBlock;
  engine::Ref<engine::RectTransform> pointer;
  engine::Ref<engine::Image> pointerImageView;
  /// The pointer's sprite when FocusOn gives none.
  std::string defaultPointer;
  /// Shown under the overlay the frame after FocusOn (runtime).
  engine::Ref<engine::SceneObject> additionalObject;
  engine::Ref<engine::Animator> spotlightAnimator;
  bool fadeSpotlightIn = false;
  /// The spot of the rectangle pointed at, as fractions of its size.
  engine::Vector2 pivotToPointAt{0.5f, 0.5f};

  /// A click on a blocker.
  engine::Event<>& OnClickedOutside() { return clickedOutside_; }

  /// Focuses on `focusPoint`: the pointer's sprite (the default one when empty), its
  /// angle in degrees and spot, the spotlight, and an object to show with the overlay.
  virtual void FocusOn(const std::string& pointerImage, const engine::Rect& focusPoint, float pointerAngle,
                       engine::Vector2 pivotToPointAt, bool showSpotlight, bool fadeSpotlightIn,
                       const engine::Ref<engine::SceneObject>& additionalObject);
  /// Points at `rect` at `angle` (mirrored between 90 and 270 degrees) and sets the spotlight.
  void Reposition(const engine::Rect& rect, float pointerAngle, engine::Vector2 pivotToPointAt, bool showSpotlight,
                  bool fadeSpotlightIn);
  /// Moves the blockers around `rect` and the pointer (and spotlight) to its spot.
  void Reposition(const engine::Rect& rect);
  /// Deactivates the overlay (and the additional object when asked).
  void Hide(bool hideAdditionalObject);

  /// Lays the blockers out around an empty hole and listens to their buttons.
  void OnCreate() override;
  /// The one frame of work after FocusOn.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Event<> clickedOutside_;
  std::vector<engine::Subscription> blockerClicks_;
};

}  // namespace Zorvo
