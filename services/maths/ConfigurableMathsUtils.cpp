/*
 * Evaluates three formulas from coefficients fetched inside _GetValue, so no result or coefficient
 * is cached between calls.
 */
#include "services/maths/ConfigurableMathsUtils.h"

#include <cmath>

namespace Zorvo {

float ConfigurableMathsUtils::ConfigurableLinearFormula::_GetValue(float x) const {
  return baseValue.Value() + slope.Value() * x;
}

void ConfigurableMathsUtils::ConfigurableLinearFormula::Fields(engine::FieldVisitor& v) {
  Formula::Fields(v);
  v("baseValue", baseValue);
  v("slope", slope);
}

float ConfigurableMathsUtils::ConfigurableExponentFormula::_GetValue(float x) const {
  // With baseValue 2 and slope 3, x = 4 gives 2 + 16 × 3 = 50, and so does x = -4.
  return baseValue.Value() + x * x * slope.Value();
}

void ConfigurableMathsUtils::ConfigurableExponentFormula::Fields(engine::FieldVisitor& v) {
  Formula::Fields(v);
  v("baseValue", baseValue);
  v("slope", slope);
}

float ConfigurableMathsUtils::ConfigurableSigmoidFormula::_GetValue(float x) const {
  // At x = 0 the power is 1, giving a / (b + 1).
  return a.Value() / (b.Value() + std::pow(c.Value(), -x)) + d.Value() * x;
}

void ConfigurableMathsUtils::ConfigurableSigmoidFormula::Fields(engine::FieldVisitor& v) {
  Formula::Fields(v);
  v("a", a);
  v("b", b);
  v("c", c);
  v("d", d);
}

}  // namespace Zorvo
