#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"

namespace Zorvo {

/// Plays the i-th entry of a list of animations, with the index clamped to the list and
/// a "next" step. Play of the entry already current does nothing; PlayNext on the last
/// entry plays it again. With the defaults the first entry plays whenever the component
/// is enabled, unless it is current already.
class AnimationSequenceControllerBase : public ZorvoBehaviour {
 public:
  /// Play(0) each time the component is enabled.
  bool playOnEnable = true;
  /// Play(0) when the component starts.
  bool playOnStart = false;

  /// Entries in the list.
  virtual int AnimationsCount() const = 0;
  /// The position of the animation playing now in the list, or -1.
  virtual int CurrentAnimationIndex() = 0;

  /// Nothing when `sequenceIndex` is the current one; otherwise plays the entry at the
  /// index clamped to the list. An empty list logs an error and plays nothing.
  void Play(int sequenceIndex);
  /// Play(CurrentAnimationIndex() + 1): entry 0 when the present animation is not listed.
  void PlayNext() { Play(CurrentAnimationIndex() + 1); }

  void OnEnable() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Plays entry `sequenceIndex`, which is valid.
  virtual void _Play(int sequenceIndex) = 0;
};

}  // namespace Zorvo
