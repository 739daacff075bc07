#pragma once

#include <memory>
#include <string>

#include "base/maths/EaseUtils.h"
#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "social/comics/IComicsFrameView.h"

namespace Zorvo {

enum class ComicsAnimationState { NotStarted = 0, Started = 1, Done = 2 };

/// One animation of a comics frame, read from its JSON object and applied at playback
/// times: t = (time - start) / duration, 1 and done from the end on (and at once for no
/// duration). The kinds are built by name ("alpha", "color", "move", "scale", "pop",
/// "jitter"); others yield none.
class ComicsAnimationConfig {
 public:
  static constexpr const char* KEY_DURATION = "duration";

  ComicsAnimationState state = ComicsAnimationState::NotStarted;
  float duration = 0;
  float startTime = 0;

  virtual ~ComicsAnimationConfig() = default;
  /// The animation of that kind, or null for a kind not listed; ArgumentError for an
  /// "ease" that names no ease type.
  static std::shared_ptr<ComicsAnimationConfig> CreateAnimationData(const std::string& name,
                                                                    const engine::JsonObject& data);
  /// Marks it started at a playback time.
  void MarkStarted(float time);
  /// Applies its state at playback time `time` to the view.
  void Apply(float time, IComicsFrameView& frame);

 protected:
  explicit ComicsAnimationConfig(const engine::JsonObject& data);
  /// Applies the progress t in [0, 1].
  virtual void _Apply(float t, IComicsFrameView& frame) = 0;
};

/// An animation whose progress goes through an easing ("ease", Linear when missing).
class ComicsEaseAnimationBase : public ComicsAnimationConfig {
 public:
  static constexpr const char* KEY_EASE = "ease";
  EaseUtils::EaseType ease = EaseUtils::EaseType::Linear;

 protected:
  explicit ComicsEaseAnimationBase(const engine::JsonObject& data);
  void _Apply(float t, IComicsFrameView& frame) override;
  /// Applies the eased progress.
  virtual void _ApplyAfterEase(float e, IComicsFrameView& frame) = 0;

 private:
  EaseUtils::EaseFunc easeFunc;
};

/// An eased animation between "from" and "to".
class ComicsLerpAnimationBase : public ComicsEaseAnimationBase {
 public:
  static constexpr const char* KEY_FROM = "from";
  static constexpr const char* KEY_TO = "to";

 protected:
  using ComicsEaseAnimationBase::ComicsEaseAnimationBase;
};

/// An eased colour change of the picture.
class ComicsColorAnimationBase : public ComicsEaseAnimationBase {
 public:
  engine::Color fromColor;
  engine::Color toColor;

 protected:
  using ComicsEaseAnimationBase::ComicsEaseAnimationBase;
  void _ApplyAfterEase(float e, IComicsFrameView& frame) override;
};

/// "alpha": white with alpha "from" to alpha "to".
class ComicsAlphaAnimation : public ComicsColorAnimationBase {
 public:
  explicit ComicsAlphaAnimation(const engine::JsonObject& data);
};

/// "color": the colours of the hexadecimal texts "from" and "to".
class ComicsColorAnimation : public ComicsColorAnimationBase {
 public:
  explicit ComicsColorAnimation(const engine::JsonObject& data);
};

/// "move": the anchored position from ("from_x", "from_y") to ("to_x", "to_y").
class ComicsMoveAnimation : public ComicsEaseAnimationBase {
 public:
  engine::Vector2 fromPosition;
  engine::Vector2 toPosition;
  explicit ComicsMoveAnimation(const engine::JsonObject& data);

 protected:
  void _ApplyAfterEase(float e, IComicsFrameView& frame) override;
};

/// "scale": the scale from "from_x", "from_y" (each defaulting to "from", then 1) to the "to" ones.
class ComicsScaleAnimation : public ComicsLerpAnimationBase {
 public:
  engine::Vector2 fromScale;
  engine::Vector2 toScale;
  explicit ComicsScaleAnimation(const engine::JsonObject& data);

 protected:
  void _ApplyAfterEase(float e, IComicsFrameView& frame) override;
};

/// "pop": out to the "to" scale by 90 % of the time, then settling at 1; not eased.
class ComicsPopAnimation : public ComicsAnimationConfig {
 public:
  static constexpr float OVERSHOOT_TIME_PERCENT = 0.9f;
  engine::Vector2 fromScale;
  engine::Vector2 toScale;
  explicit ComicsPopAnimation(const engine::JsonObject& data);

 protected:
  void _Apply(float t, IComicsFrameView& frame) override;
};

/// "jitter": noise shaking around ("from_x", "from_y") by ("amount_x", "amount_y") at
/// speed "jitter", swelling to half way and dying out at the end (real time).
class ComicsJitterAnimation : public ComicsEaseAnimationBase {
 public:
  engine::Vector2 fromPosition;
  engine::Vector2 amount;
  float jitter = 0;
  explicit ComicsJitterAnimation(const engine::JsonObject& data);

 protected:
  void _ApplyAfterEase(float e, IComicsFrameView& frame) override;

 private:
  engine::Vector2 noiseSample;
};

}  // namespace Zorvo
