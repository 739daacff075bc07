/*
 * Surrounds a rectangle with four blockers and aims a pointer and a spotlight at a spot inside it.
 * OnCreate fixes the blockers' anchors once, and Reposition then changes just the offsets and
 * sizes that depend on the rectangle. FocusOn sets everything up and enables the component, which
 * leaves the additional object and the spotlight's fade to the next OnUpdate.
 */
#include "ui/tutorial/ClickOnlyHere.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/layout/UIUtils.h"

namespace Zorvo {

void ClickOnlyHere::OnCreate() {
  SortableUIElement::OnCreate();
  // Stretched over the whole overlay with three edges pinned; Reposition raises the bottom edge to
  // the top of the rectangle.
  if (upperBlock) {
    upperBlock->SetAnchorMin({0, 0});
    upperBlock->SetAnchorMax({1, 1});
    UIUtils::SetTop(*upperBlock, 0);
    UIUtils::SetLeft(*upperBlock, 0);
    UIUtils::SetRight(*upperBlock, 0);
  }
  if (lowerBlock) {
    lowerBlock->SetAnchorMin({0, 0});
    lowerBlock->SetAnchorMax({1, 0});
    UIUtils::SetY(*lowerBlock, 0);
    UIUtils::SetLeft(*lowerBlock, 0);
    UIUtils::SetRight(*lowerBlock, 0);
  }
  if (leftBlock) {
    leftBlock->SetAnchorMin({0, 0});
    leftBlock->SetAnchorMax({0, 0});
    UIUtils::SetX(*leftBlock, 0);
  }
  // The anchors span the overlay's full width, so the right edge follows the overlay while
  // Reposition sets the left edge and the height.
  if (rightBlock) {
    rightBlock->SetAnchorMin({0, 0});
    rightBlock->SetAnchorMax({1, 0});
    UIUtils::SetRight(*rightBlock, 0);
  }
  for (const auto& block : {upperBlock, lowerBlock, leftBlock, rightBlock}) {
    if (!block) continue;
    // A blocker without a button still gets its place in the layout but raises no outside click.
    if (auto button = block->sceneObject().GetComponent<engine::Button>())
      blockerClicks_.push_back(button->onClick.AddListener([this] { clickedOutside_.Invoke(); }));
  }
  if (spotlight) spotlightAnimator = spotlight->sceneObject().GetComponent<engine::Animator>();
}

// For a rectangle at (100, 200) sized 300 by 50, the upper block starts at y 250, the lower one is
// 200 high, the left one is 100 wide and the right one starts at x 400. The side blocks are 50
// high, so the four do not overlap. A pivot of (0.5, 0.5) puts the pointer at (250, 225).
void ClickOnlyHere::Reposition(const engine::Rect& rect) {
  const engine::Vector2 spot{rect.x + pivotToPointAt.x * rect.width, rect.y + pivotToPointAt.y * rect.height};
  if (pointer) UIUtils::Set(*pointer, spot);
  if (spotlight) UIUtils::Set(*spotlight, spot);
  if (upperBlock) UIUtils::SetBottom(*upperBlock, rect.y + rect.height);
  if (lowerBlock) UIUtils::SetHeight(*lowerBlock, rect.y);
  if (leftBlock) {
    UIUtils::SetY(*leftBlock, rect.y);
    UIUtils::SetHeight(*leftBlock, rect.height);
    UIUtils::SetWidth(*leftBlock, rect.x);
  }
  if (rightBlock) {
    UIUtils::SetY(*rightBlock, rect.y);
    UIUtils::SetHeight(*rightBlock, rect.height);
    UIUtils::SetLeft(*rightBlock, rect.x + rect.width);
  }
}

void ClickOnlyHere::Reposition(const engine::Rect& rect, float pointerAngle, engine::Vector2 pivot, bool showSpotlight,
                               bool fadeIn) {
  // Must be stored before the call to Reposition(rect), which reads it to place the pointer and
  // spotlight.
  pivotToPointAt = pivot;
  float angle = pointerAngle;
  if (angle < 0) angle += 360;
  if (pointer) {
    // Mirroring keeps the pointer's image from turning upside down: 150 degrees becomes a flip
    // with a rotation of -30, while -30 becomes 330 without a flip. Exactly 90 and 270 are not
    // mirrored. The horizontal scale is overwritten with 1 or -1, so a different one set in the
    // layout is lost.
    const bool mirrored = angle > 90 && angle < 270;
    engine::Vector3 scale = pointer->localScale();
    scale.x = mirrored ? -1.0f : 1.0f;
    pointer->SetLocalScale(scale);
    pointer->SetLocalRotation(mirrored ? angle - 180 : angle);
  }
  Reposition(rect);
  if (spotlight) spotlight->sceneObject().SetActive(showSpotlight);
  fadeSpotlightIn = showSpotlight && fadeIn;
}

void ClickOnlyHere::FocusOn(const std::string& pointerImage, const engine::Rect& focusPoint, float pointerAngle,
                            engine::Vector2 pivot, bool showSpotlight, bool fadeIn,
                            const engine::Ref<engine::SceneObject>& additional) {
  if (pointerImageView) pointerImageView->sprite = pointerImage.empty() ? defaultPointer : pointerImage;
  Reposition(focusPoint, pointerAngle, pivot, showSpotlight, fadeIn);
  additionalObject = additional;
  // Enabling arms OnUpdate for one run. A second FocusOn before that run replaces the additional
  // object and the fade request.
  SetEnabled(true);
}

void ClickOnlyHere::OnUpdate() {
  if (additionalObject) {
    additionalObject->SetActive(true);
    additionalObject->transform().SetParent(&transform());
  }
  if (fadeSpotlightIn && spotlightAnimator) spotlightAnimator->SetTrigger(SPOTLIGHT_FADE_IN_TRIGGER);
  SetEnabled(false);
}

void ClickOnlyHere::Hide(bool hideAdditionalObject) {
  sceneObject().SetActive(false);
  if (hideAdditionalObject && additionalObject) additionalObject->SetActive(false);
}

void ClickOnlyHere::Fields(engine::FieldVisitor& v) {
  SortableUIElement::Fields(v);
  v("spotlight", spotlight);
  v("upperBlock", upperBlock);
  v("lowerBlock", lowerBlock);
  v("leftBlock", leftBlock);
  v("rightBlock", rightBlock);
  v("pointer", pointer);
  v("pointerImageView", pointerImageView);
  v("defaultPointer", defaultPointer);
}

ENGINE_REGISTER_TYPE(ClickOnlyHere, "Zorvo.ClickOnlyHere");

}  // namespace Zorvo
