#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/lists/ListItem.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Zorvo {

/// One entry of the language list: the language's icon, English name and native name;
/// a click on its button selects it, which hands the language to
/// LocalizationManager::SetLanguage. It is selected while its language is the selected
/// one. The click listener ends with it.
class LanguageSelectionButton : public ListItem {
 public:
  engine::Ref<engine::Image> languageIcon;
  engine::Ref<engine::Text> languageEnglishName;
  engine::Ref<engine::Text> languageNativeName;
  engine::Ref<engine::Button> button;
  /// The language shown (runtime).
  std::string language;

  /// Shows the supported language at `newIndex` (std::out_of_range past the list; a
  /// std::logic_error without a LocalizationManager).
  void Configure(int newIndex) override;
  bool IsSelected() override;
  bool IsOwned() override { return true; }
  /// Asks the manager for the language.
  void OnSelected() override;

  /// Listens to its button.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription click_;
};

}  // namespace Zorvo
