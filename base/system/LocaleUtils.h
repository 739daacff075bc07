#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {

/// The system languages the engine tells apart.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};
namespace detail {
inline constexpr engine::EnumMember<SystemLanguage> kSystemLanguageMembers[] = {
    {"Afrikaans", SystemLanguage::Afrikaans},
    {"Arabic", SystemLanguage::Arabic},
    {"Basque", SystemLanguage::Basque},
    {"Belarusian", SystemLanguage::Belarusian},
    {"Bulgarian", SystemLanguage::Bulgarian},
    {"Catalan", SystemLanguage::Catalan},
    {"Chinese", SystemLanguage::Chinese},
    {"Czech", SystemLanguage::Czech},
    {"Danish", SystemLanguage::Danish},
    {"Dutch", SystemLanguage::Dutch},
    {"English", SystemLanguage::English},
    {"Estonian", SystemLanguage::Estonian},
    {"Faroese", SystemLanguage::Faroese},
    {"Finnish", SystemLanguage::Finnish},
    {"French", SystemLanguage::French},
    {"German", SystemLanguage::German},
    {"Greek", SystemLanguage::Greek},
    {"Hebrew", SystemLanguage::Hebrew},
    {"Hungarian", SystemLanguage::Hungarian},
    {"Icelandic", SystemLanguage::Icelandic},
    {"Indonesian", SystemLanguage::Indonesian},
    {"Italian", SystemLanguage::Italian},
    {"Japanese", SystemLanguage::Japanese},
    {"Korean", SystemLanguage::Korean},
    {"Latvian", SystemLanguage::Latvian},
    {"Lithuanian", SystemLanguage::Lithuanian},
    {"Norwegian", SystemLanguage::Norwegian},
    {"Polish", SystemLanguage::Polish},
    {"Portuguese", SystemLanguage::Portuguese},
    {"Romanian", SystemLanguage::Romanian},
    {"Russian", SystemLanguage::Russian},
    {"SerboCroatian", SystemLanguage::SerboCroatian},
    {"Slovak", SystemLanguage::Slovak},
    {"Slovenian", SystemLanguage::Slovenian},
    {"Spanish", SystemLanguage::Spanish},
    {"Swedish", SystemLanguage::Swedish},
    {"Thai", SystemLanguage::Thai},
    {"Turkish", SystemLanguage::Turkish},
    {"Ukrainian", SystemLanguage::Ukrainian},
    {"Vietnamese", SystemLanguage::Vietnamese},
    {"ChineseSimplified", SystemLanguage::ChineseSimplified},
    {"ChineseTraditional", SystemLanguage::ChineseTraditional},
    {"Unknown", SystemLanguage::Unknown},
};
}  // namespace detail
constexpr std::span<const engine::EnumMember<SystemLanguage>> EnumMembers(SystemLanguage) {
  return detail::kSystemLanguageMembers;
}

/// The device's country and language. On the desktop the operating system's default
/// locale is the first set of LC_ALL, LC_MESSAGES and LANG ("language_COUNTRY.codeset@
/// modifier"); the C locale, or none set, is English without a country. The system
/// language follows from the same locale. CountryCode, LanguageCode and the two ISO
/// codes are read once and kept (every new world reads them again).
class LocaleUtils {
 public:
  /// The default locale's country code in capitals ("US"); may be empty.
  static std::string CountryCode();
  /// The default locale's language code in lower case ("en").
  static std::string LanguageCode();
  /// The name of the system language ("English"); not cached.
  static std::string Language();
  /// ISO 639-1 code of the system language: "zh" for the Chinese variants, "sh" for
  /// Serbo-Croatian, "en" for an unknown language.
  static std::string Language2LetterISO();
  /// ISO 639-2 terminology code: "zho" for the Chinese variants, "hbs" for
  /// Serbo-Croatian, "eng" for an unknown language.
  static std::string language3LetterISO();

  /// The system language of the desktop locale.
  static SystemLanguage systemLanguage();
  /// The two ISO codes of a system language; Unknown gives those of English.
  static const std::array<const char*, 2>& IsoCodes(SystemLanguage language);

 private:
  // Read from the desktop locale once per world.
  static engine::PerWorld<std::optional<std::string>> _countryCode;
  static engine::PerWorld<std::optional<std::string>> _languageCode;
  static engine::PerWorld<std::optional<std::string>> _language2Letter;
  static engine::PerWorld<std::optional<std::string>> _language3Letter;
};

}  // namespace Zorvo
