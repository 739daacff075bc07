#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

class LocalizedTextModel;
class TextComponent;

/// Base of the localised text components: reads and writes the object's TextComponent.
/// The selected language is always English, so the font conversions do nothing.
class LocalizedTextBase : public DrawableBase {
 public:
  /// The text shown (empty without a TextComponent).
  virtual std::string Text();
  /// Writes the text through the TextComponent (nothing without one).
  virtual void SetText(const std::string& text);
  /// The object's TextComponent, looked up again when it was missing.
  engine::Ref<TextComponent> Component();
  /// Keeps the English font; does nothing.
  void SaveCurrentAsEnglishFont() {}
  /// Converts the font and size for a language; does nothing.
  void ConvertFontAndSize(const std::string& language) { (void)language; }

  void OnCreate() override;

 protected:
  engine::Ref<TextComponent> textComponent;
};

/// A localised text that follows the language: while drawn it listens to
/// LocalizationManager::OnLanguageChanged (once), and each draw and each change runs
/// UpdateText. Disabling it (or its death) ends the subscription.
class AutoLocalizedTextBase : public LocalizedTextBase {
 public:
  /// Refreshes the shown text for the selected language; nothing here.
  virtual void UpdateText() {}

  bool OnDraw() override;
  void OnDisable() override;

 private:
  engine::Subscription languageChanged_;
};

/// A text of the layout with its translation id; it keeps what the layout holds.
class LocalizedText : public AutoLocalizedTextBase {
 public:
  std::string id;

  void Fields(engine::FieldVisitor& v) override;
};

/// A composite format ("{0} of {1}") filled with the translations of `textIds`. Writing
/// its text stores the format; reading it gives the text shown. While an id has no
/// translation the shown text stays as it was.
class LocalizedDynamicText : public AutoLocalizedTextBase {
 public:
  std::string format;
  std::vector<std::string> textIds;
  /// The translations of the last update, one per id.
  std::vector<std::string> translatedBits;

  /// Stores the format and updates the text.
  void SetText(const std::string& text) override;
  /// Shows the format filled with the translated ids, when every id has a translation.
  void UpdateText() override;

  void Fields(engine::FieldVisitor& v) override;
};

/// Marks a text already translated in the layout.
class PreLocalizedText : public LocalizedTextBase {};

/// A text translated by code: the setters do nothing.
class InCodeLocalizedText : public LocalizedTextBase {
 public:
  /// Sets the text of a text model; does nothing.
  void SetText(const LocalizedTextModel& model) { (void)model; }
  /// Sets the text of a translation id; does nothing.
  void SetText(const std::string& id, const std::string& defaultEnglishText) {
    (void)id;
    (void)defaultEnglishText;
  }
  using LocalizedTextBase::SetText;
};

}  // namespace Zorvo
