/*
 * Shows a fraction as a filled, slid or scaled image, a row of segments or a frozen animator
 * frame. In the bars built on ProgressBarBase, SetCurrentProgress stores the fraction and calls
 * the subclass's ShowCurrentProgress. Filling bars add a target that OnUpdate approaches frame by
 * frame; a negative progressTo means there is none. Masked and scaled bars measure their laid-out
 * fill once, which has to happen before the fill is first changed.
 */
#include "ui/widgets/ProgressBars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "services/scene/GraphicsUtils.h"
#include "ui/layout/UIUtils.h"

namespace Zorvo {

namespace {
// Null for an empty reference or a transform that is not a RectTransform; callers then skip
// measuring or drawing.
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  return image ? dynamic_cast<engine::RectTransform*>(&image->transform()) : nullptr;
}
}  // namespace

// ---- filling bars ----

void FillProgressBarBase::OnCreate() {
  if (!progressFill) progressFill = GetComponentInChildren<engine::Image>(true);
}

void FillProgressBarBase::ProgressAmount(float amount) {
  // Counts from the fraction shown, not from a pending target: at 0.5 on the way to 0.8, an amount
  // of 0.1 targets 0.6.
  progressTo = std::clamp(_currentProgress + amount, 0.0f, 1.0f);
}

void FillProgressBarBase::ProgressTo(float to) { progressTo = to; }

void FillProgressBarBase::ResetBar(float progress) {
  SetCurrentProgress(progress < 0 ? 1.0f : progress);
  progressTo = -1;
}

void FillProgressBarBase::OnUpdate() {
  if (progressTo < 0) return;
  const float target = progressTo;
  // A remaining distance under 0.001 counts as arrived, so float rounding cannot keep the
  // animation alive.
  if (progressSpeed > 0 && std::abs(target - _currentProgress) >= 0.001f) {
    const float step = progressSpeed * static_cast<float>(engine::Time::deltaTime());
    // min and max stop the step at the target. At speed 0.5 and a frame of 0.1 s, 0.30 becomes
    // 0.35. The frame that lands on the target raises only OnProgressed; the next one finishes.
    const float next = target > _currentProgress ? std::min(target, _currentProgress + step)
                                                 : std::max(target, _currentProgress - step);
    SetCurrentProgress(next);
    OnProgressed.Invoke(next);
    return;
  }
  SetCurrentProgress(target);
  // Cleared before the events, so a handler can set a new target without losing it and
  // IsProgressing is already false.
  progressTo = -1;
  OnProgressed.Invoke(target);
  OnFinishedProgressing.Invoke(target);
}

void FillProgressBarBase::Fields(engine::FieldVisitor& v) {
  ProgressBarBase::Fields(v);
  v("progressSpeed", progressSpeed);
  v("progressFill", progressFill);
}

void FilledImageProgressBar::ShowCurrentProgress() {
  if (progressFill) progressFill->SetFillAmount(_currentProgress);
}

void MaskedProgressBar::OnCreate() {
  FillProgressBarBase::OnCreate();
  if (originalProgress < 0) {
    if (auto* rect = RectOf(progressFill)) originalProgress = rect->anchoredPosition().x;
    _currentProgress = 1;
  }
}

void MaskedProgressBar::ShowCurrentProgress() {
  // Laid out at x 200, a fraction of 0.25 puts the image at x 50; y stays as it is.
  if (auto* rect = RectOf(progressFill))
    rect->SetAnchoredPosition({_currentProgress * originalProgress, rect->anchoredPosition().y});
}

void ScaledProgressBar::OnEnable() {
  // Enabling can happen again after the fill has shrunk; this guard keeps the first measure
  // instead of taking a partial width as full.
  if (originalProgress >= 0) return;
  if (progressUsingWidth) {
    if (auto* rect = RectOf(progressFill)) originalProgress = UIUtils::GetRectWidth(*rect);
  } else if (progressFill) {
    originalProgress = progressFill->transform().localScale().x;
  }
  _currentProgress = 1;
}

void ScaledProgressBar::ShowCurrentProgress() {
  if (!progressFill) return;
  if (progressUsingWidth) {
    if (auto* rect = RectOf(progressFill))
      rect->SetSizeDelta({_currentProgress * originalProgress, rect->sizeDelta().y});
    progressFill->SetEnabled(!engine::Mathf::Approximately(_currentProgress, 0.0f));
  } else {
    engine::Vector3 scale = progressFill->transform().localScale();
    scale.x = _currentProgress;
    progressFill->transform().SetLocalScale(scale);
  }
}

void ScaledProgressBar::Fields(engine::FieldVisitor& v) {
  FillProgressBarBase::Fields(v);
  v("progressUsingWidth", progressUsingWidth);
}

// ---- segmented bars ----

template <class T>
int SegmentedProgressBarBase<T>::SegmentsFor(float progress) const {
  // Five segments at 0.5 give 2.5, so two are on.
  const float scaled = progress * static_cast<float>(segments.size()) + std::numeric_limits<float>::denorm_min();
  if (!(scaled > 0)) return 0;  // NaN too
  // A fraction of 1 or more switches on the whole row, and the cast never sees a value too large
  // for int.
  return scaled >= static_cast<float>(segments.size()) ? static_cast<int>(segments.size())
                                                       : static_cast<int>(std::floor(scaled));
}

// SegmentsFor is defined in this source file, so each segment type needs its instantiation here; a
// new type without one fails to link.
template class SegmentedProgressBarBase<engine::Ref<engine::SceneObject>>;
template class SegmentedProgressBarBase<engine::Ref<engine::Image>>;

void SegmentedProgressBar::SetActive(engine::Ref<engine::SceneObject>& segment, bool isActive) {
  // An empty slot is skipped but still counts in the fraction.
  if (segment) segment->SetActive(isActive);
}

void SegmentedProgressBar::Fields(engine::FieldVisitor& v) {
  ProgressBarBase::Fields(v);
  v("segments", segments);
}

void SegmentedColoredProgressBar::SetActive(engine::Ref<engine::Image>& segment, bool isActive) {
  if (segment) segment->color = isActive ? onColor : offColor;
}

void SegmentedColoredProgressBar::Fields(engine::FieldVisitor& v) {
  ProgressBarBase::Fields(v);
  v("segments", segments);
  v("onColor", onColor);
  v("offColor", offColor);
}

const int32_t AnimatedSegmentedProgressBar::HIGHLIGHT_SEGMENT_ID = engine::Animator::StringToHash("highlight");

void AnimatedSegmentedProgressBar::OnCreate() {
  segmentAnimators.clear();
  for (const auto& segment : segments)
    segmentAnimators.push_back(segment ? segment->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>());
}

void AnimatedSegmentedProgressBar::SetPercentProgressAnimated(float progress) {
  // The upper limit of one past the count keeps oversized requests recognisable. With four
  // segments, 1.5 gives 6, is limited to 5, and SetProgressAnimated ignores it, whereas
  // SegmentsFor would fill the bar.
  const double scaled = static_cast<double>(segments.size()) * progress + std::numeric_limits<float>::denorm_min();
  // Truncation toward zero, kept inside the whole numbers for any fraction given.
  const int count =
      std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, -1.0, static_cast<double>(segments.size()) + 1));
  SetProgressAnimated(count);
}

void AnimatedSegmentedProgressBar::SetProgressAnimated(int segmentsToSet) {
  if (segmentsToSet > static_cast<int>(segments.size())) return;
  // The int argument selects the overload that takes a count: 3 of 4 segments stores 0.75. A float
  // would be read as a fraction.
  SetProgress(segmentsToSet);
  if (segmentsToSet >= 1) {
    // at() throws if segments has grown since OnCreate filled the animators.
    const auto& animator = segmentAnimators.at(static_cast<std::size_t>(segmentsToSet - 1));
    if (animator) animator->SetTrigger(HIGHLIGHT_SEGMENT_ID);
  }
}

void AnimatedProgressBar::OnCreate() { animatorComponent = GetComponent<engine::Animator>(); }

void AnimatedProgressBar::SetProgress(float progress) {
  if (!animatorComponent) return;
  GraphicsUtils::PlayFromNormalizedTime(*animatorComponent, progress, GraphicsUtils::CURRENT_STATE, 0);
  // Speed 0 holds the chosen frame until the next call.
  animatorComponent->speed = 0;
}

ENGINE_REGISTER_TYPE(FilledImageProgressBar, "Zorvo.FilledImageProgressBar");
ENGINE_REGISTER_TYPE(MaskedProgressBar, "Zorvo.MaskedProgressBar");
ENGINE_REGISTER_TYPE(ScaledProgressBar, "Zorvo.ScaledProgressBar");
ENGINE_REGISTER_TYPE(SegmentedProgressBar, "Zorvo.SegmentedProgressBar");
ENGINE_REGISTER_TYPE(SegmentedColoredProgressBar, "Zorvo.SegmentedColoredProgressBar");
ENGINE_REGISTER_TYPE(AnimatedSegmentedProgressBar, "Zorvo.AnimatedSegmentedProgressBar");
ENGINE_REGISTER_TYPE(AnimatedProgressBar, "Zorvo.AnimatedProgressBar");

}  // namespace Zorvo
