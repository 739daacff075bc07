/*
 * Derives the country, the language and the ISO codes from the locale variables of the
 * environment. DefaultLocale parses the variables into a language and a country, systemLanguage
 * maps that pair to the enumeration, and IsoCodes maps the enumeration to two- and three-letter
 * codes. Four getters keep their first answer in per-world fields, while Language and
 * systemLanguage parse the environment again on each call, so they can differ from the kept values
 * if a variable changes in between.
 */
#include "base/system/LocaleUtils.h"

#include <cstdlib>
#include <string_view>

namespace Zorvo {

// An empty optional means "not read yet". It is distinct from an empty string, which is a valid
// country code, so a locale without a country is still read only once.
engine::PerWorld<std::optional<std::string>> LocaleUtils::_countryCode;
engine::PerWorld<std::optional<std::string>> LocaleUtils::_languageCode;
engine::PerWorld<std::optional<std::string>> LocaleUtils::_language2Letter;
engine::PerWorld<std::optional<std::string>> LocaleUtils::_language3Letter;

namespace {

// For example, "pt_BR.UTF-8" becomes language "pt" and country "BR". The language may be a code
// that kLanguageCodes does not list.
struct Locale {
  std::string language;
  std::string country;
};

/// The desktop's default locale: the first of LC_ALL, LC_MESSAGES and LANG that is set
/// and not empty, read as language[_COUNTRY][.codeset][@modifier].
Locale DefaultLocale() {
  std::string_view text;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides alone: with LC_ALL set to "C", LANG is not looked at,
    // even if it names a real language.
    if (value && *value) {
      text = value;
      break;
    }
  }
  // The codeset and modifier are cut before the comparison below, so "C.UTF-8" also counts as the
  // C locale.
  std::size_t end = text.find_first_of(".@");
  if (end != std::string_view::npos) text = text.substr(0, end);
  if (text.empty() || text == "C" || text == "POSIX") return {"en", ""};
  Locale locale;
  std::size_t underscore = text.find('_');
  // Without an underscore the position is npos, and substr then takes the whole text as the
  // language. Letters are converted by ASCII arithmetic, so the result does not depend on the C
  // library's own locale.
  for (char c : text.substr(0, underscore))
    locale.language += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (underscore != std::string_view::npos)
    for (char c : text.substr(underscore + 1))
      locale.country += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return locale;
}

// One row of the lookup from locale code to language. Several codes may share a language, such as
// "he" and "iw".
struct CodeEntry {
  std::string_view code;
  SystemLanguage language;
};

// Language codes of the locale (ISO 639-1 and the older codes some systems still use).
constexpr CodeEntry kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// Chinese is settled first because it alone depends on the country and has no row in the table:
// "zh_HK" is Traditional, "zh_SG" Simplified, and "zh" without a listed country plain Chinese. The
// other languages ignore the country.
SystemLanguage LocaleUtils::systemLanguage() {
  Locale locale = DefaultLocale();
  if (locale.language == "zh") {
    if (locale.country == "CN" || locale.country == "SG") return SystemLanguage::ChineseSimplified;
    if (locale.country == "TW" || locale.country == "HK" || locale.country == "MO")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  for (const CodeEntry& entry : kLanguageCodes)
    if (entry.code == locale.language) return entry.language;
  return SystemLanguage::Unknown;
}

const std::array<const char*, 2>& LocaleUtils::IsoCodes(SystemLanguage language) {
  // Indexed by the enumeration's value, in declaration order.
  static const std::array<const char*, 2> kCodes[] = {
      {"af", "afr"}, {"ar", "ara"}, {"eu", "eus"}, {"be", "bel"}, {"bg", "bul"}, {"ca", "cat"}, {"zh", "zho"},
      {"cs", "ces"}, {"da", "dan"}, {"nl", "nld"}, {"en", "eng"}, {"et", "est"}, {"fo", "fao"}, {"fi", "fin"},
      {"fr", "fra"}, {"de", "deu"}, {"el", "ell"}, {"he", "heb"}, {"hu", "hun"}, {"is", "isl"}, {"id", "ind"},
      {"it", "ita"}, {"ja", "jpn"}, {"ko", "kor"}, {"lv", "lav"}, {"lt", "lit"}, {"no", "nor"}, {"pl", "pol"},
      {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"}, {"sh", "hbs"}, {"sk", "slk"}, {"sl", "slv"}, {"es", "spa"},
      {"sv", "swe"}, {"th", "tha"}, {"tr", "tur"}, {"uk", "ukr"}, {"vi", "vie"}, {"zh", "zho"}, {"zh", "zho"},
      {"en", "eng"},
  };
  // Catches a language added to the enumeration without a row here. It checks the count only, so a
  // row in the wrong place would still compile and give a wrong code.
  static_assert(std::size(kCodes) == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);
  auto index = static_cast<std::size_t>(language);
  // A value cast from outside the enumeration gets the Unknown row, so the array is not read past
  // its end.
  return index < std::size(kCodes) ? kCodes[index] : kCodes[static_cast<std::size_t>(SystemLanguage::Unknown)];
}

std::string LocaleUtils::CountryCode() {
  if (!_countryCode) _countryCode = DefaultLocale().country;
  return **_countryCode;
}

std::string LocaleUtils::LanguageCode() {
  // Keeps the code as the locale spells it, which may differ from the ISO getters: "sr_RS" gives
  // "sr" here but "sh" there, and "fil_PH" gives "fil" here but "en" there.
  if (!_languageCode) _languageCode = DefaultLocale().language;
  return **_languageCode;
}

std::string LocaleUtils::Language() { return engine::EnumName(systemLanguage()); }

std::string LocaleUtils::Language2LetterISO() {
  // Goes through the enumeration, so older spellings are normalized: "iw" becomes Hebrew and then
  // "he".
  if (!_language2Letter) _language2Letter = IsoCodes(systemLanguage())[0];
  return **_language2Letter;
}

std::string LocaleUtils::language3LetterISO() {
  if (!_language3Letter) _language3Letter = IsoCodes(systemLanguage())[1];
  return **_language3Letter;
}

}  // namespace Zorvo
