/*
 * Evaluates a curve given as keys, using cubic Hermite segments between neighbours and the end
 * values outside. Evaluate finds its segment by binary search, so it relies on the sorting done
 * both when keys are set and after a field visitor has had access to them.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"

namespace engine {

void CurveKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("value", value);
  v("inTangent", inTangent);
  v("outTangent", outTangent);
}

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

// The sort is stable, so keys sharing a time keep their given order. Evaluate then starts from the
// last of them, which makes a jump possible inside a curve.
void Curve::SetKeys(std::vector<CurveKey> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}}); }

float Curve::Evaluate(float time) const {
  // A NaN time would pass both range checks below and leave the search at end(), so it is answered
  // here.
  if (keys_.empty() || std::isnan(time)) return keys_.empty() ? 0 : keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The range checks put time strictly between the first and last key, so both next and the key
  // before it exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  float m0 = std::isfinite(a.outTangent) ? a.outTangent : 0;
  float m1 = std::isfinite(b.inTangent) ? b.inTangent : 0;
  // An infinite tangent is a step: the segment holds the first key's value.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Tangents are slopes per unit of time, while s runs from 0 to 1 over the segment, hence the
  // factor span. For Linear(0, 0, 2, 4) at time 1: 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 2 = 2.
  return h00 * a.value + h10 * span * m0 + h01 * b.value + h11 * span * m1;
}

void Curve::Fields(FieldVisitor& v) {
  v("keys", keys_);
  // Data may list keys in any order.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

}  // namespace engine
