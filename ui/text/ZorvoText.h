#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// A text taken from the parameters a menu was opened with (the value of
/// `textParameterName`, backslash-n as a line break), framed by `prefix` and `suffix`,
/// written to the plain text on its object. A missing or empty value leaves it as it was.
class ZorvoText : public ZorvoBehaviour, public IUIScript {
 public:
  std::string textParameterName = "text";
  std::string localizedIdParameterName = "localized_id";
  std::string prefix;
  std::string suffix;

  void Init(const MenuParametersRef& parameters) override;
  /// Writes `prefix` + text + `suffix` and tells the object's localised-text components.
  void UpdateText(const std::string& text);

  void Fields(engine::FieldVisitor& v) override;

 private:
  std::string language;
  std::string localizedTextId;
};

}  // namespace Zorvo
