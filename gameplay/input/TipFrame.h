#pragma once

#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/ui/Text.h"

namespace Zorvo {
class LocalizedDynamicText;
}

namespace Zorvo::Gameplay::UI {

/// Shows one random tip each time it is enabled: through the translation id
/// `localizedTipsPrefix` + index when a prefix is set and a LocalizedDynamicText sits
/// beside it, else the tip's own text. Backslash-n in a tip is a line break. Without tips
/// it shows nothing.
class TipFrame : public ZorvoBehaviour {
 public:
  std::vector<std::string> tips;
  std::string localizedTipsPrefix;

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> textComponent;
  engine::Ref<LocalizedDynamicText> localizedText;
};

}  // namespace Zorvo::Gameplay::UI
