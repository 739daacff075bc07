/*
 * Turns a finished drag into a glide to an anchor. During a drag OnDrag stores the latest axis
 * speed, OnUpdate folds it into the two gesture speeds and then advances the glide, and OnEndDrag
 * reads those speeds and the anchors' positions to choose a target. The motion itself is left to
 * the glide member, whose scrollOffset OnCreate must set before positions are computed from it.
 */
#include "ui/scroll/SnappingScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Noise.h"
#include "engine/time/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/draw/AnchorChangedMessage.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {
// The one clock handed to the glide by Draw, ScrollToAnchor and OnUpdate, so that its times can be
// compared.
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void SnappingScrollView::OnCreate() {
  UIView::OnCreate();
  if (scrollToCenterOfCanvas) {
    glide.scrollOffset = (glide.horizontal ? *UIManager::canvasWidth : *UIManager::canvasHeight) / 2;
    // The margin is a whole number while scrollOffset keeps its half: a canvas 1125 wide gives an
    // offset of 562.5 and, with ties going to even, a margin of 562.
    const int margin = static_cast<int>(std::nearbyint(glide.scrollOffset));
    if (glide.horizontal) {
      if (engine::Ref<engine::HorizontalLayoutGroup> group =
              GetComponentInChildren<engine::HorizontalLayoutGroup>(true))
        group->padding.left = group->padding.right = margin;
    } else if (engine::Ref<engine::VerticalLayoutGroup> group =
                   GetComponentInChildren<engine::VerticalLayoutGroup>(true)) {
      group->padding.top = group->padding.bottom = margin;
    }
  }
  if (scrollToFirstAnchor)
    if (engine::Ref<ScrollViewAnchor> first = GetComponentInChildren<ScrollViewAnchor>(true)) {
      glide.scrollToName = first->anchor;
      glide.scrollTo = 0;
    }
}

void SnappingScrollView::Init(const MenuParametersRef& parameters) {
  glide.TakeAnchorParameter(parameters, ANCHOR_PARAMETER);
}

void SnappingScrollView::Draw(const Message* message) {
  UIView::Draw(message);
  glide.Restart(content, Now());
}

void SnappingScrollView::FindAnchor() { glide.FindAnchor(sceneObject()); }

void SnappingScrollView::ScrollToAnchor(const std::string& anchor) {
  glide.ScrollToAnchor(anchor, content, sceneObject(), Now());
  // Dispatched after the glide has been given the anchor, and also when that anchor was already
  // the current one.
  GlobalMessagesHub::Instance().Dispatch(*AnchorChangedMessage::instance);
}

void SnappingScrollView::SetAnchor(ScrollViewAnchor& anchor) {
  engine::Ref<engine::RectTransform> rect = anchor.rectTransform();
  // With a scrollOffset of 540, an anchor at 1340 puts the content at 540 - 1340 = -800, if
  // scrollRange allows it. An anchor without a rect leaves the content where it is.
  if (rect)
    glide.SetContentPosition(content,
                             glide.scrollRange.Clamp(glide.scrollOffset - glide.Axis(rect->anchoredPosition())));
}

float SnappingScrollView::SpeedOf(const engine::PointerEventData& eventData) const {
  const double step = engine::Time::deltaTime();
  return step > 0 ? static_cast<float>(glide.Axis(eventData.delta) / step) : 0.0f;
}

void SnappingScrollView::OnDrag(engine::PointerEventData& eventData) { scrollSpeed = SpeedOf(eventData); }

void SnappingScrollView::OnUpdate() {
  const float s = scrollSpeed;
  float rate = 0;
  smoothedSpeed = engine::SmoothDamp(smoothedSpeed, s, rate, smoothTime, std::numeric_limits<float>::infinity(),
                                     static_cast<float>(engine::Time::deltaTime()));
  // The faster of the raw and the smoothed speed counts, so a finger that slows just before
  // release keeps its flick: -100 against a smoothed -400 gives 400.
  if (s < 0)
    gestureRightSpeed = std::abs(std::min(s, smoothedSpeed));
  else
    gestureLeftSpeed = std::abs(std::max(s, smoothedSpeed));
  // Cleared once used, so a frame without a drag event measures 0 and not the old speed again.
  scrollSpeed = 0;
  glide.Step(content, sceneObject(), Now());
}

float SnappingScrollView::CombinedAxis(ScrollViewAnchor& anchor) const {
  engine::Ref<engine::RectTransform> rect = anchor.rectTransform();
  if (!rect) return 0;
  // Anchored positions are relative to the parent, so a nested anchor needs both values: 40 inside
  // a parent at 600 gives 640.
  float position = glide.Axis(rect->anchoredPosition());
  if (engine::Ref<engine::SceneObject> parent = anchor.sceneObject().parent())
    if (auto* parentRect = dynamic_cast<engine::RectTransform*>(&parent->transform()))
      position += glide.Axis(parentRect->anchoredPosition());
  return position;
}

void SnappingScrollView::OnEndDrag(engine::PointerEventData& eventData) {
  std::vector<engine::Ref<ScrollViewAnchor>> anchors = ScrollViewAnchor::ActiveUnder(sceneObject());
  if (anchors.empty()) return;
  const float reference = (center ? glide.Axis(center->anchoredPosition()) : 0) + glide.scrollOffset;
  engine::Ref<ScrollViewAnchor> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (const engine::Ref<ScrollViewAnchor>& anchor : anchors) {
    const float distance = std::abs(CombinedAxis(*anchor) - reference);
    // Strictly smaller, so of two equally near anchors the one earlier in the list wins.
    if (distance < best) {
      best = distance;
      nearest = anchor;
    }
  }
  engine::Ref<ScrollViewAnchor> chosen = nearest;
  // A flick steps on only while the nearest anchor is still the current one. A drag that has
  // already reached another anchor settles there and does not skip past it.
  if (nearest->anchor == glide.scrollToName &&
      (gestureRightSpeed > scrollSpeedThreshold || gestureLeftSpeed > scrollSpeedThreshold)) {
    std::stable_sort(anchors.begin(), anchors.end(),
                     [this](const engine::Ref<ScrollViewAnchor>& a, const engine::Ref<ScrollViewAnchor>& b) {
                       return CombinedAxis(*a) < CombinedAxis(*b);
                     });
    const auto at = std::find(anchors.begin(), anchors.end(), nearest);
    // With anchors at 100, 500 and 900, the current one at 500 and a right speed of 350 against a
    // left speed of 0, the glide goes to 900. At either end there is no neighbour, and the nearest
    // anchor stays chosen.
    if (gestureRightSpeed > gestureLeftSpeed) {
      if (at + 1 != anchors.end()) chosen = *(at + 1);
    } else if (at != anchors.begin()) {
      chosen = *(at - 1);
    }
  }
  ScrollToAnchor(chosen->anchor);
  scrollSpeed = SpeedOf(eventData);
  gestureRightSpeed = gestureLeftSpeed = 0;
}

void SnappingScrollView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("content", content);
  v("isHorizontal", glide.horizontal);
  glide.Fields(v);
  v("scrollToCenterOfCanvas", scrollToCenterOfCanvas);
  v("scrollToFirstAnchor", scrollToFirstAnchor);
  v("center", center);
  v("scrollSpeedThreshold", scrollSpeedThreshold);
  v("smoothTime", smoothTime);
}

ENGINE_REGISTER_TYPE(SnappingScrollView, "Zorvo.SnappingScrollView");

}  // namespace Zorvo
