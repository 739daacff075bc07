/*
 * Moves a scroll view's content in a straight line from scrollFrom to scrollTo along one axis.
 * Restart or ScrollToAnchor opens a time window, and Step then places the content each frame until
 * the window closes. The caller passes in the time, so the calls must share one clock.
 */
#include "ui/scroll/AnchorGlide.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "ui/scroll/ScrollViewAnchor.h"

namespace Zorvo {

float AnchorGlide::ContentPosition(const engine::Ref<engine::RectTransform>& content) const {
  return content ? Axis(content->anchoredPosition()) : 0;
}

void AnchorGlide::SetContentPosition(const engine::Ref<engine::RectTransform>& content, float value) const {
  if (content) content->SetAnchoredPosition(WithAxis(content->anchoredPosition(), value));
}

void AnchorGlide::TakeAnchorParameter(const MenuParametersRef& parameters, const char* key) {
  scrollToName.clear();
  if (parameters)
    if (auto found = parameters->find(key); found != parameters->end()) scrollToName = found->second;
  scrollFrom = scrollTo = 0;
}

void AnchorGlide::Open(float now) {
  scrollingStartTime = now;
  scrollingEndTime = now + scrollDuration;
}

void AnchorGlide::FindAnchor(const engine::SceneObject& root) {
  if (scrollToName.empty()) return;
  engine::Ref<ScrollViewAnchor> found = ScrollViewAnchor::Find(root, scrollToName);
  if (!found || !found->rectTransform()) return;
  // With an offset of 100 and an anchor at -250 the target is 350; a range of 0 to 300 cuts it to
  // 300.
  scrollTo = scrollRange.Clamp(scrollOffset - Axis(found->rectTransform()->anchoredPosition()));
}

void AnchorGlide::ScrollToAnchor(const std::string& name, const engine::Ref<engine::RectTransform>& content,
                                 const engine::SceneObject& root, float now) {
  scrollToName = name;
  Open(now);
  scrollFrom = ContentPosition(content);
  FindAnchor(root);
}

// scrollTo is left alone: after TakeAnchorParameter both ends are 0, which makes the first Step
// look the anchor up.
void AnchorGlide::Restart(const engine::Ref<engine::RectTransform>& content, float now) {
  SetContentPosition(content, 0);
  scrollFrom = 0;
  Open(now);
}

void AnchorGlide::Step(const engine::Ref<engine::RectTransform>& content, const engine::SceneObject& root, float now) {
  if (!IsGliding()) return;
  if (std::abs(scrollTo - scrollFrom) <= 4) {
    FindAnchor(root);
    if (std::abs(scrollTo - scrollFrom) <= 4) {
      // Closes the window, since IsGliding needs an end time above 0.
      scrollingEndTime = -1;
      return;
    }
  }
  // A window of no length (a duration of 0) arrives at once instead of dividing by 0.
  const float length = scrollingEndTime - scrollingStartTime;
  // For a window from 2.0 to 2.5, a time of 2.2 gives 0.4, so a glide from 0 to 300 stands at 120.
  const float t = length > 0 ? engine::Mathf::Clamp01((now - scrollingStartTime) / length) : 1.0f;
  SetContentPosition(content, scrollFrom + (scrollTo - scrollFrom) * t);
  if (engine::Mathf::Approximately(t, 1)) scrollingEndTime = -1;
}

void AnchorGlide::Fields(engine::FieldVisitor& v) {
  v("scrollDuration", scrollDuration);
  v("scrollOffset", scrollOffset);
  v("scrollRange", scrollRange);
}

}  // namespace Zorvo
