#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/ui/Text.h"

namespace Zorvo {

/// An on-screen developer text that hides itself: SetText shows it for
/// `showForInSeconds` of real time. Hidden from its creation on.
class InGameDebugText : public ZorvoBehaviour {
 public:
  bool allCaps = false;
  /// Real seconds a text stays shown.
  float showForInSeconds = 30;
  /// Real seconds since start-up at which the text hides.
  float timeToHide = 0;
  /// The text renderer that shows the text.
  engine::Ref<engine::Text> textMesh;

  /// The stored text object; when none is stored, the first one in the scene (inactive
  /// ones included), whose creation step then runs. Unset when the scene has none.
  static engine::Ref<InGameDebugText> Instance();

  /// Shows the object with the text (in capitals when `allCaps`).
  void SetText(const std::string& text);

  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool created_ = false;
};

}  // namespace Zorvo
