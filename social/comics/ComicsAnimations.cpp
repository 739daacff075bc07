/*
 * Builds comics frame animations from JSON and turns a playback time into a colour, position or
 * scale on a frame view. CreateAnimationData picks the kind, whose constructor reads its
 * parameters; MarkStarted must then set the start time before Apply is called. Apply turns the
 * time into progress and hands it to the kind's _Apply, which for the eased kinds sends it through
 * easeFunc and on to _ApplyAfterEase.
 */
#include "social/comics/ComicsAnimations.h"

#include "base/collections/CollectionErrors.h"
#include "base/collections/CollectionsExtensions.h"
#include "base/maths/MathsUtils.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

using CE = CollectionsExtensions;

// Does not clamp t, so an eased value below 0 or above 1 carries the result past the end points.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

/// "<prefix>_x" and "<prefix>_y", each defaulting to "<prefix>", which defaults to 1.
engine::Vector2 ReadScale(const engine::JsonObject& data, const std::string& prefix) {
  // The shared value serves as the default for both axes: "from" 2 with "from_x" 3 and no "from_y"
  // gives (3, 2).
  const float both = CE::GetFloatFromJson(data, prefix, 1);
  return {CE::GetFloatFromJson(data, prefix + "_x", both), CE::GetFloatFromJson(data, prefix + "_y", both)};
}

engine::Vector2 ReadPoint(const engine::JsonObject& data, const std::string& prefix) {
  return {CE::GetFloatFromJson(data, prefix + "_x", 0), CE::GetFloatFromJson(data, prefix + "_y", 0)};
}

/// The ease type named by the key, ignoring case; Linear when missing.
EaseUtils::EaseType ReadEase(const engine::JsonObject& data, const char* key) {
  if (!data.Contains(key)) return EaseUtils::EaseType::Linear;
  const std::string name = CE::GetString(data, key, "");
  // Only a missing key falls back to Linear; a key that is present but matches no ease type
  // throws, which aborts the construction of the animation.
  if (auto ease = engine::EnumFromName<EaseUtils::EaseType>(name, true)) return *ease;
  throw ArgumentError(std::string("comics animation \"") + key + "\": \"" + name + "\" names no ease type");
}

}  // namespace

ComicsAnimationConfig::ComicsAnimationConfig(const engine::JsonObject& data)
    : duration(CE::GetFloatFromJson(data, KEY_DURATION, 0)) {}

std::shared_ptr<ComicsAnimationConfig> ComicsAnimationConfig::CreateAnimationData(const std::string& name,
                                                                                  const engine::JsonObject& data) {
  // Names must match exactly, including case, and the caller has to handle the null returned for
  // others.
  if (name == "alpha") return std::make_shared<ComicsAlphaAnimation>(data);
  if (name == "color") return std::make_shared<ComicsColorAnimation>(data);
  if (name == "move") return std::make_shared<ComicsMoveAnimation>(data);
  if (name == "scale") return std::make_shared<ComicsScaleAnimation>(data);
  if (name == "pop") return std::make_shared<ComicsPopAnimation>(data);
  if (name == "jitter") return std::make_shared<ComicsJitterAnimation>(data);
  return nullptr;
}

void ComicsAnimationConfig::MarkStarted(float time) {
  state = ComicsAnimationState::Started;
  startTime = time;
}

void ComicsAnimationConfig::Apply(float time, IComicsFrameView& frame) {
  // With start 10 and duration 2, time 11 gives t = 0.5. A duration of 0 skips the division and
  // finishes at once. Only the upper end is clamped, so time must not precede startTime if t is to
  // stay within 0 and 1.
  float t = duration > 0 ? (time - startTime) / duration : 1;
  if (t >= 1) {
    t = 1;
    // Marked done before the last _Apply, so the final pose is still drawn at exactly t = 1; later
    // calls draw that same progress again.
    state = ComicsAnimationState::Done;
  }
  _Apply(t, frame);
}

// easeFunc is looked up from the member ease, which relies on ease being initialised first; the
// base class declaring ease before easeFunc guarantees that.
ComicsEaseAnimationBase::ComicsEaseAnimationBase(const engine::JsonObject& data)
    : ComicsAnimationConfig(data), ease(ReadEase(data, KEY_EASE)), easeFunc(EaseUtils::GetEaseFunction(ease)) {}

void ComicsEaseAnimationBase::_Apply(float t, IComicsFrameView& frame) { _ApplyAfterEase(easeFunc(t), frame); }

void ComicsColorAnimationBase::_ApplyAfterEase(float e, IComicsFrameView& frame) {
  frame.SetColor(Lerp(fromColor, toColor, e));
}

ComicsAlphaAnimation::ComicsAlphaAnimation(const engine::JsonObject& data) : ComicsColorAnimationBase(data) {
  // Both ends are white, so the interpolation changes only the alpha; a missing end counts as
  // alpha 0.
  fromColor = {1, 1, 1, CE::GetFloatFromJson(data, ComicsLerpAnimationBase::KEY_FROM, 0)};
  toColor = {1, 1, 1, CE::GetFloatFromJson(data, ComicsLerpAnimationBase::KEY_TO, 0)};
}

ComicsColorAnimation::ComicsColorAnimation(const engine::JsonObject& data) : ComicsColorAnimationBase(data) {
  fromColor = MathsUtils::HexToColor(CE::GetString(data, ComicsLerpAnimationBase::KEY_FROM, ""));
  toColor = MathsUtils::HexToColor(CE::GetString(data, ComicsLerpAnimationBase::KEY_TO, ""));
}

ComicsMoveAnimation::ComicsMoveAnimation(const engine::JsonObject& data)
    : ComicsEaseAnimationBase(data), fromPosition(ReadPoint(data, "from")), toPosition(ReadPoint(data, "to")) {}

void ComicsMoveAnimation::_ApplyAfterEase(float e, IComicsFrameView& frame) {
  frame.SetAnchoredPosition(Lerp(fromPosition, toPosition, e));
}

ComicsScaleAnimation::ComicsScaleAnimation(const engine::JsonObject& data)
    : ComicsLerpAnimationBase(data), fromScale(ReadScale(data, KEY_FROM)), toScale(ReadScale(data, KEY_TO)) {}

void ComicsScaleAnimation::_ApplyAfterEase(float e, IComicsFrameView& frame) {
  const engine::Vector2 scale = Lerp(fromScale, toScale, e);
  frame.SetLocalScale({scale.x, scale.y, 0});
}

ComicsPopAnimation::ComicsPopAnimation(const engine::JsonObject& data)
    : ComicsAnimationConfig(data), fromScale(ReadScale(data, "from")), toScale(ReadScale(data, "to")) {}

void ComicsPopAnimation::_Apply(float t, IComicsFrameView& frame) {
  // Each part of the time is rescaled to its own 0 to 1 before easing: t = 0.45 gives EaseOut(0.5)
  // on the way to toScale, and t = 0.95 gives EaseIn(0.5) on the way from toScale to 1.
  const engine::Vector2 scale =
      t < OVERSHOOT_TIME_PERCENT
          ? Lerp(fromScale, toScale, EaseUtils::EaseOut(t / OVERSHOOT_TIME_PERCENT))
          : Lerp(toScale, {1, 1}, EaseUtils::EaseIn((t - OVERSHOOT_TIME_PERCENT) / (1 - OVERSHOOT_TIME_PERCENT)));
  frame.SetLocalScale({scale.x, scale.y, 0});
}

ComicsJitterAnimation::ComicsJitterAnimation(const engine::JsonObject& data)
    : ComicsEaseAnimationBase(data),
      fromPosition(ReadPoint(data, "from")),
      amount(ReadPoint(data, "amount")),
      jitter(CE::GetFloatFromJson(data, "jitter", 0)) {
  // A random starting point in the noise keeps separate animations from shaking alike, and its two
  // coordinates do the same for the two axes. With jitter 2 each coordinate lies between -10 and
  // 10.
  const engine::Vector2 point = engine::Random::insideUnitCircle();
  noiseSample = {point.x * jitter * 5, point.y * jitter * 5};
}

void ComicsJitterAnimation::_ApplyAfterEase(float e, IComicsFrameView& frame) {
  // The noise advances with real time while the swell follows playback progress, so the same
  // progress can give a different offset on each run.
  const float r = static_cast<float>(engine::Time::realtimeSinceStartup());
  const float p = engine::Noise::Perlin(noiseSample.x + r * jitter, 0);
  const float q = engine::Noise::Perlin(noiseSample.y + r * jitter, 0);
  // Rises to 0.5 at half way and falls back to 0, so the shaking starts and ends at fromPosition.
  // Subtracting 0.5 centres the noise: with amount.x 40, a noise value of 1 and e = 0.5, the
  // offset is 0.5 * 40 * 0.5 = 10.
  const float swell = e <= 0.5f ? e : 1 - e;
  frame.SetAnchoredPosition(
      {fromPosition.x + (p - 0.5f) * amount.x * swell, fromPosition.y + (q - 0.5f) * amount.y * swell});
}

}  // namespace Zorvo
