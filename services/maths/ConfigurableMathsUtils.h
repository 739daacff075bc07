#pragma once

#include "base/maths/MathsUtils.h"
#include "core/config/ConfigurableParam.h"

namespace Zorvo {

/// The formulas of MathsUtils with remotely configured coefficients: each coefficient is
/// read at every call as the current value of its ConfigurableFloat.
class ConfigurableMathsUtils {
 public:
  /// baseValue + slope·x.
  class ConfigurableLinearFormula : public MathsUtils::Formula {
   public:
    ConfigurableFloat baseValue;
    ConfigurableFloat slope;
    float _GetValue(float x) const override;
    void Fields(engine::FieldVisitor& v) override;
  };

  /// baseValue + x·x·slope (a quadratic in x).
  class ConfigurableExponentFormula : public MathsUtils::Formula {
   public:
    ConfigurableFloat baseValue;
    ConfigurableFloat slope;
    float _GetValue(float x) const override;
    void Fields(engine::FieldVisitor& v) override;
  };

  /// a / (b + c^(-x)) + d·x.
  class ConfigurableSigmoidFormula : public MathsUtils::Formula {
   public:
    ConfigurableFloat a, b, c, d;
    float _GetValue(float x) const override;
    void Fields(engine::FieldVisitor& v) override;
  };
};

}  // namespace Zorvo
