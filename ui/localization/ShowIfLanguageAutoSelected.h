#pragma once

#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Shown when the selected language's auto-select flag equals `showIfAutoSelected` (a
/// language that is not configured counts as not auto-selected). Each question listens to
/// LocalizationManager::OnLanguageChanged anew, and a change redraws the object; the
/// subscription ends with the component.
class ShowIfLanguageAutoSelected : public DrawableBase {
 public:
  bool showIfAutoSelected = false;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription languageChanged_;
};

}  // namespace Zorvo
