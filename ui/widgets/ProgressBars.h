#pragma once

#include <cstdint>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

namespace Zorvo {

/// A bar that shows a fraction from 0 to 1; subclasses say how.
class ProgressBarBase : public ZorvoBehaviour {
 public:
  /// The stored fraction.
  float CurrentProgress() const { return _currentProgress; }
  /// Stores the fraction and shows it at once.
  void SetCurrentProgress(float progress) {
    _currentProgress = progress;
    ShowCurrentProgress();
  }
  /// Shows the stored fraction.
  virtual void ShowCurrentProgress() = 0;

 protected:
  float _currentProgress = 0;
};

/// A bar that fills an image and can animate toward a target at `progressSpeed` fractions
/// per second of game time (0 or less jumps): each frame of the way raises OnProgressed
/// with the fraction shown; reaching the target raises OnProgressed and OnFinishedProgressing
/// with it once. `progressFill` is the first image on the bar or below it when left unset.
class FillProgressBarBase : public ProgressBarBase {
 public:
  float progressSpeed = 0;
  /// The image the bar fills (layout data).
  engine::Ref<engine::Image> progressFill;

  /// Raised with the fraction shown at each step of the animation. Handlers end with their subscription.
  engine::Event<float> OnProgressed;
  /// Raised with the target when it is reached.
  engine::Event<float> OnFinishedProgressing;

  /// Targets the current fraction plus `amount`, clamped to 0 … 1.
  void ProgressAmount(float amount);
  /// Targets `to` as given (not clamped).
  void ProgressTo(float to);
  /// Shows `progress` at once (1 when negative) and drops any target, without events.
  void ResetBar(float progress);
  /// True while a target is set.
  bool IsProgressing() const { return progressTo >= 0; }

  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float progressTo = -1;
};

/// Shows the fraction as the fill amount of its image.
class FilledImageProgressBar : public FillProgressBarBase {
 public:
  void ShowCurrentProgress() override;
};

/// Shows the fraction by sliding its image under a mask: the image's anchored x is the
/// fraction of its laid-out x, taken at creation (the bar then counts as full).
class MaskedProgressBar : public FillProgressBarBase {
 public:
  void OnCreate() override;
  void ShowCurrentProgress() override;

 private:
  float originalProgress = -1;
};

/// Shows the fraction by the fill's width (a fraction of its laid-out width, the image
/// hidden at 0) or its x scale; the full measure is taken when first enabled.
class ScaledProgressBar : public FillProgressBarBase {
 public:
  bool progressUsingWidth = false;

  void OnEnable() override;
  void ShowCurrentProgress() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float originalProgress = -1;
};

/// A row of segments switched on from the first: floor(fraction × count) of them. A bar
/// without segments stores a fraction of 0.
template <class T>
class SegmentedProgressBarBase : public ProgressBarBase {
 public:
  /// The same as SetCurrentProgress.
  void SetProgress(float progress) { SetCurrentProgress(progress); }
  /// Switches on the first n segments and stores n ÷ count (not shown again).
  void SetProgress(int segmentsToSet) {
    SetSegments(segmentsToSet);
    _currentProgress =
        segments.empty() ? 0.0f : static_cast<float>(segmentsToSet) / static_cast<float>(segments.size());
  }
  /// Switches segment i on when i < n, for every segment in order.
  void SetSegments(int segmentsToSet) {
    for (std::size_t i = 0; i < segments.size(); ++i) SetActive(segments[i], static_cast<int>(i) < segmentsToSet);
  }
  void ShowCurrentProgress() override { SetSegments(SegmentsFor(_currentProgress)); }
  /// The count of segments on for a fraction.
  int SegmentsFor(float progress) const;
  /// Switches one segment.
  virtual void SetActive(T& segment, bool isActive) = 0;

  std::vector<T> segments;
};

/// Segments are scene objects, on while active.
class SegmentedProgressBar : public SegmentedProgressBarBase<engine::Ref<engine::SceneObject>> {
 public:
  void SetActive(engine::Ref<engine::SceneObject>& segment, bool isActive) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Segments are images coloured `onColor` or `offColor`.
class SegmentedColoredProgressBar : public SegmentedProgressBarBase<engine::Ref<engine::Image>> {
 public:
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::white();

  void SetActive(engine::Ref<engine::Image>& segment, bool isActive) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A segmented bar whose newest segment plays the "highlight" trigger of its animator.
class AnimatedSegmentedProgressBar : public SegmentedProgressBar {
 public:
  static const int32_t HIGHLIGHT_SEGMENT_ID;

  /// SetProgressAnimated of the segments the fraction gives.
  void SetPercentProgressAnimated(float progress);
  /// Nothing when n exceeds the count; else the first n segments on and segment n − 1 highlighted.
  void SetProgressAnimated(int segmentsToSet);

  void OnCreate() override;

 private:
  std::vector<engine::Ref<engine::Animator>> segmentAnimators;
};

/// Shows a fraction as the frame of its animator's current state at that normalized time
/// (the animator then stands still).
class AnimatedProgressBar : public ZorvoBehaviour {
 public:
  /// Plays layer 0's current state from `progress` and stops the animator there.
  void SetProgress(float progress);

  void OnCreate() override;

 private:
  engine::Ref<engine::Animator> animatorComponent;
};

}  // namespace Zorvo
