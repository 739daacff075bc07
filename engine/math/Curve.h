#pragma once

#include <vector>

namespace engine {

class FieldVisitor;

/// One key of a curve: a value at a time, with the slopes going in and out.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  void Fields(FieldVisitor& v);
};

/// A float function of one float, authored as keys and evaluated at any time: cubic
/// Hermite segments between keys; before the first key the first value, after the last
/// key the last value; an empty curve is 0 everywhere. Keys are kept sorted by time.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  /// A straight line from (t0, v0) to (t1, v1), flat outside.
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// The same value everywhere.
  static Curve Constant(float value);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  void SetKeys(std::vector<CurveKey> keys);

  void Fields(FieldVisitor& v);

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
