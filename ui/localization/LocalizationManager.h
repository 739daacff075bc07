#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The languages the game offers (English names, native names, icons, the auto-select
/// flag), per-language font substitutions with their size and line-spacing calibration,
/// and the translation of text ids. No translation table is packed with the game: the
/// selected language is always "English", `currentTexts` stays empty and no language
/// change is announced, so translations are none (a question mark in the developers'
/// fake-language mode). Handlers of OnLanguageChanged end with their subscriptions.
class LocalizationManager : public AssetSingleton<LocalizationManager> {
 public:
  /// Column order of a translations file: id, comment, source text, translated text.
  static constexpr int ID_INDEX = 0;
  static constexpr int COMMENT_INDEX = 1;
  static constexpr int ORIGINAL_INDEX = 2;
  static constexpr int TEXT_INDEX = 3;
  /// The language every text is in.
  static constexpr const char* ENGLISH = "English";

  /// One supported language.
  struct Translation {
    /// The language's English name.
    std::string language;
    /// Its name in itself; the English name when left empty.
    std::string nativeLanguageName;
    /// The resource path of its translations (not read: no table is packed).
    std::string translationsFile;
    bool isRTL = false;
    /// Chosen by itself when the device's language is this one.
    bool autoSelect = true;
    /// The sprite shown beside its name.
    std::string icon;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// A font size and a line spacing.
  struct FontSizeSettings {
    float fontSize = 1;
    float lineSpacing = 1;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// One calibration point: an English size and the native size that matches it.
  struct FontSizeConversion {
    FontSizeSettings english;
    FontSizeSettings native;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// The line through two calibration points.
  struct FontScale {
    FontSizeConversion englishToNativeScale1;
    FontSizeConversion englishToNativeScale2;
    /// The native size of an English size, floored; the input when both English sizes are equal.
    int CalculateNativeSize(int englishSize) const;
    /// The native line spacing of an English one; the input when both English spacings are equal.
    float CalculateNativeLineSpacing(float englishLineSpacing) const;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// The native font that stands in for an English font in one language.
  struct DefaultNativeFontSetting {
    std::string language;
    std::string englishFont;
    std::string nativeFont;
    FontScale scale;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// A converted font, size and line spacing.
  struct NativeFontAndSize {
    std::string nativeFont;
    int fontSize = 1;
    float lineSpacing = 1;
    bool operator==(const NativeFontAndSize&) const = default;
  };

  /// Translations show as question marks (developers' mode; memory only).
  bool translateToFakeLanguage = false;
  std::vector<Translation> _supportedLanguages;
  /// The English names in the order of `_supportedLanguages`, built at start.
  std::vector<std::string> supportedLanguages;
  /// Language to its record, built at start.
  std::map<std::string, Translation> translations;
  std::vector<DefaultNativeFontSetting> _fontConversions;
  /// Language to English font to its substitution, built at start (a later entry wins).
  std::map<std::string, std::map<std::string, DefaultNativeFontSetting>> fontConversions;
  /// Text id to its translation in the selected language; never filled (no tables).
  std::map<std::string, std::string> currentTexts;

  /// Raised with the new language; never raised, as the language never changes.
  static engine::Event<std::string>& OnLanguageChanged();

  /// The selected language: always "English".
  static std::string SelectedLanguage();
  /// The language's icon; none for a language not supported.
  std::optional<std::string> GetIcon(const std::string& language) const;
  /// The language's native name; none for a language not supported.
  std::optional<std::string> GetNativeName(const std::string& language) const;
  /// The language's auto-select flag; false for a language not supported.
  bool IsAutoSelected(const std::string& language) const;
  /// Selects a language; does nothing, as no translations are packed.
  void SetLanguage(const std::string& language, bool force);
  /// The substitution for the selected language; none, as English needs none.
  std::optional<NativeFontAndSize> ConvertFontAndSizeToSelectedLanguage(const std::string& englishFont, int englishSize,
                                                                        float englishLineSpacing);
  /// The substitution for a language; none for a language or font without one.
  std::optional<NativeFontAndSize> ConvertFontAndSize(const std::string& language, const std::string& englishFont,
                                                      int englishSize, float englishLineSpacing) const;
  /// The id's translation: `currentTexts` (none when missing); in fake-language mode
  /// question marks, one more than the translation's length, or one alone.
  std::optional<std::string> TranslateToSelectedLanguage(const std::string& id) const;
  /// The instance's translation, or none without an instance.
  static std::optional<std::string> Translate(const std::string& id);
  /// Switches the fake-language mode on or off.
  void SetFakeLanguage();

  /// Builds the lookups from the asset's lists.
  void OnGameAwake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Initialize();
};

}  // namespace Zorvo
