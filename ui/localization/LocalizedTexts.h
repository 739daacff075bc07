#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/draw/DrawableBase.h"

namespace Zorvo {

class TextComponent;

/// Base of the localised text components: reads and writes the object's TextComponent.
/// No translations are packed with the game, so the language stays English and the
/// conversions do nothing.
class LocalizedTextBase : public DrawableBase {
 public:
  /// The text shown (empty without a TextComponent).
  virtual std::string Text();
  /// Writes the text through the TextComponent (nothing without one).
  virtual void SetText(const std::string& text);
  /// Keeps the English font; does nothing.
  void SaveCurrentAsEnglishFont() {}
  /// Converts the font and size for a language; does nothing.
  void ConvertFontAndSize(const std::string& language) { (void)language; }

  void OnCreate() override;

 protected:
  engine::Ref<TextComponent> textComponent;
  engine::Ref<TextComponent> Component();
};

/// Marks a text already translated in the layout.
class PreLocalizedText : public LocalizedTextBase {};

/// A text translated by code: the setters do nothing.
class InCodeLocalizedText : public LocalizedTextBase {
 public:
  /// Sets the text of a translation id; does nothing.
  void SetText(const std::string& id, const std::string& defaultEnglishText) {
    (void)id;
    (void)defaultEnglishText;
  }
  using LocalizedTextBase::SetText;
};

/// A format filled with the translations of `textIds` ({0}, {1}, ...). Writing its text
/// stores the format; while an id has no translation the shown text stays as it was.
class LocalizedDynamicText : public LocalizedTextBase {
 public:
  std::string format;
  std::vector<std::string> textIds;

  /// Stores the format and updates the text.
  void SetText(const std::string& text) override;
  /// Shows the format filled with the translated ids, when every id has a translation.
  virtual void UpdateText();
  /// The translation of an id in the selected language; none, as no translations exist.
  static std::optional<std::string> TranslateToSelectedLanguage(const std::string& id);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
