/*
 * Answers questions about languages, native fonts and translated texts from lookup tables.
 * Initialize builds the language and font tables from the two lists in the asset when the game
 * awakes; until then they are empty. Queries that name a language read these tables, whereas the
 * selected language is fixed and texts come from currentTexts alone. A missing name, icon or font
 * comes back as an empty optional, which leaves the fallback to the caller.
 */
#include "ui/localization/LocalizationManager.h"

#include <cmath>

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace Zorvo {

void LocalizationManager::Translation::Fields(engine::FieldVisitor& v) {
  v("language", language);
  v("nativeLanguageName", nativeLanguageName);
  v("translationsFile", translationsFile);
  v("isRTL", isRTL);
  v("autoSelect", autoSelect);
  v("icon", icon);
}

void LocalizationManager::FontSizeSettings::Fields(engine::FieldVisitor& v) {
  v("fontSize", fontSize);
  v("lineSpacing", lineSpacing);
}

void LocalizationManager::FontSizeConversion::Fields(engine::FieldVisitor& v) {
  v("english", english);
  v("native", native);
}

void LocalizationManager::FontScale::Fields(engine::FieldVisitor& v) {
  v("englishToNativeScale1", englishToNativeScale1);
  v("englishToNativeScale2", englishToNativeScale2);
}

void LocalizationManager::DefaultNativeFontSetting::Fields(engine::FieldVisitor& v) {
  v("language", language);
  v("englishFont", englishFont);
  v("nativeFont", nativeFont);
  v("scale", scale);
}

namespace {

/// The value at `e` of the line through (english1, native1) and (english2, native2); `e`
/// itself when both English values are (approximately) equal.
float Calibrate(float english1, float native1, float english2, float native2, float e, bool& unchanged) {
  const float d = english2 - english1;
  // Guards the division below; the flag lets a caller tell the untouched input from a computed
  // value.
  unchanged = engine::Mathf::Approximately(d, 0);
  if (unchanged) return e;
  // For the points (10, 12) and (20, 25), an input of 15 gives 12 + 1.3 * 5 = 18.5. Inputs beyond
  // the two points are extrapolated along the same line.
  return native1 + (native2 - native1) / d * (e - english1);
}

}  // namespace

int LocalizationManager::FontScale::CalculateNativeSize(int englishSize) const {
  const auto& p1 = englishToNativeScale1;
  const auto& p2 = englishToNativeScale2;
  bool unchanged = false;
  const float native = Calibrate(p1.english.fontSize, p1.native.fontSize, p2.english.fontSize, p2.native.fontSize,
                                 static_cast<float>(englishSize), unchanged);
  // A result of 18.5 becomes 18. An unchanged size is returned as the original integer, without a
  // detour through float.
  return unchanged ? englishSize : static_cast<int>(std::floor(native));
}

// Judged apart from the font sizes: with both English spacings left at their default of 1, the
// spacing passes through even where sizes are converted.
float LocalizationManager::FontScale::CalculateNativeLineSpacing(float englishLineSpacing) const {
  const auto& p1 = englishToNativeScale1;
  const auto& p2 = englishToNativeScale2;
  bool unchanged = false;
  return Calibrate(p1.english.lineSpacing, p1.native.lineSpacing, p2.english.lineSpacing, p2.native.lineSpacing,
                   englishLineSpacing, unchanged);
}

engine::Event<std::string>& LocalizationManager::OnLanguageChanged() {
  static engine::PerWorldEvent<std::string> event;
  return event;
}

std::string LocalizationManager::SelectedLanguage() { return ENGLISH; }

// A supported language with no icon set yields an empty string, which differs from none.
std::optional<std::string> LocalizationManager::GetIcon(const std::string& language) const {
  auto it = translations.find(language);
  if (it == translations.end()) return std::nullopt;
  return it->second.icon;
}

std::optional<std::string> LocalizationManager::GetNativeName(const std::string& language) const {
  auto it = translations.find(language);
  if (it == translations.end()) return std::nullopt;
  return it->second.nativeLanguageName;
}

bool LocalizationManager::IsAutoSelected(const std::string& language) const {
  auto it = translations.find(language);
  return it != translations.end() && it->second.autoSelect;
}

void LocalizationManager::SetLanguage(const std::string& language, bool force) {
  (void)language;
  (void)force;
}

std::optional<LocalizationManager::NativeFontAndSize> LocalizationManager::ConvertFontAndSizeToSelectedLanguage(
    const std::string& englishFont, int englishSize, float englishLineSpacing) {
  (void)englishFont;
  (void)englishSize;
  (void)englishLineSpacing;
  return std::nullopt;
}

std::optional<LocalizationManager::NativeFontAndSize> LocalizationManager::ConvertFontAndSize(
    const std::string& language, const std::string& englishFont, int englishSize, float englishLineSpacing) const {
  // Both the language and the English font must match; the size and spacing then use that pair's
  // own calibration.
  auto fonts = fontConversions.find(language);
  if (fonts == fontConversions.end()) return std::nullopt;
  auto setting = fonts->second.find(englishFont);
  if (setting == fonts->second.end()) return std::nullopt;
  const DefaultNativeFontSetting& s = setting->second;
  return NativeFontAndSize{s.nativeFont, s.scale.CalculateNativeSize(englishSize),
                           s.scale.CalculateNativeLineSpacing(englishLineSpacing)};
}

std::optional<std::string> LocalizationManager::TranslateToSelectedLanguage(const std::string& id) const {
  auto it = currentTexts.find(id);
  if (!translateToFakeLanguage) {
    if (it == currentTexts.end()) return std::nullopt;
    return it->second;
  }
  // A text of four bytes shows as five marks; size() counts bytes, not letters. Missing and empty
  // texts cannot be told apart in this mode.
  if (it != currentTexts.end() && !it->second.empty()) return std::string(it->second.size() + 1, '?');
  return std::string("?");
}

std::optional<std::string> LocalizationManager::Translate(const std::string& id) {
  auto manager = Instance();
  if (!manager) return std::nullopt;
  return manager->TranslateToSelectedLanguage(id);
}

// Toggles, despite its name, so a second call brings the real texts back.
void LocalizationManager::SetFakeLanguage() { translateToFakeLanguage = !translateToFakeLanguage; }

void LocalizationManager::OnGameAwake() {
  AssetSingleton<LocalizationManager>::OnGameAwake();
  Initialize();
}

void LocalizationManager::Initialize() {
  for (const DefaultNativeFontSetting& setting : _fontConversions)
    fontConversions[setting.language][setting.englishFont] = setting;
  supportedLanguages.assign(_supportedLanguages.size(), std::string());
  for (std::size_t i = 0; i < _supportedLanguages.size(); ++i) {
    Translation& t = _supportedLanguages[i];
    // t refers to the asset's own entry, so the default is written there as well, and it must come
    // before the copy into translations.
    if (t.nativeLanguageName.empty()) t.nativeLanguageName = t.language;
    // For a duplicate language the later record wins here, while supportedLanguages keeps both
    // places.
    translations[t.language] = t;
    supportedLanguages[i] = t.language;
  }
}

void LocalizationManager::Fields(engine::FieldVisitor& v) {
  AssetSingleton<LocalizationManager>::Fields(v);
  // Only the source lists belong to the data; the lookups are rebuilt from them by Initialize.
  v("_supportedLanguages", _supportedLanguages);
  v("_fontConversions", _fontConversions);
}

ENGINE_REGISTER_TYPE(LocalizationManager, "Zorvo.LocalizationManager");

}  // namespace Zorvo
