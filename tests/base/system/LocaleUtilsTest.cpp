/*
 * Drives LocaleUtils through the process environment. A test calls Use, which sets the locale
 * variables and then builds a new TestWorld, because the country and ISO codes are kept for as
 * long as a world lives. The expectations that follow read those codes back. The fixture restores
 * the environment afterwards, since the variables are shared by the whole test process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/system/LocaleUtils.h"
#include "tests/support/TestWorld.h"

using Zorvo::LocaleUtils;
using Zorvo::SystemLanguage;

namespace {

/// Sets the three locale variables for one test and puts the old values back after it.
class LocaleUtilsTest : public ::testing::Test {
 protected:
  // In order of precedence. Use and TearDown match values to names by index, so the order here
  // must stay that of Use's parameters.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied because a later setenv may invalidate the pointer. An absent variable
      // is stored as nullopt, so TearDown can unset it again rather than leave it empty.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  /// Sets the locale variables and starts a fresh world, as a new process would.
  void Use(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        setenv(kNames[i], values[i], 1);
      else
        unsetenv(kNames[i]);
    }
    // Must come after the variables are set: the codes belong to the world, and a new one makes
    // LocaleUtils read the environment again.
    world_.emplace();
  }

 private:
  std::vector<std::optional<std::string>> saved_;
  std::optional<testing_support::TestWorld> world_;
};

}  // namespace

TEST_F(LocaleUtilsTest, TheFirstSetVariableGivesTheCountryAndTheLanguage) {
  Use(nullptr, "", "pt_BR.UTF-8");
  EXPECT_EQ(LocaleUtils::CountryCode(), "BR");
  EXPECT_EQ(LocaleUtils::LanguageCode(), "pt");
  EXPECT_EQ(LocaleUtils::Language(), "Portuguese");

  // All three are set, so LC_ALL wins. The "@euro" modifier is not part of the country code.
  Use("de_AT@euro", "fr_FR", "pt_BR");
  EXPECT_EQ(LocaleUtils::CountryCode(), "AT");
  EXPECT_EQ(LocaleUtils::LanguageCode(), "de");

  // Here the modifier does count: Serbian in Latin script gives "sh" and "hbs".
  Use(nullptr, "sr_RS@latin", "en_US");
  EXPECT_EQ(LocaleUtils::CountryCode(), "RS");
  EXPECT_EQ(LocaleUtils::Language2LetterISO(), "sh");
  EXPECT_EQ(LocaleUtils::language3LetterISO(), "hbs");

  // "C" names neither a language nor a country: the language falls back to English, while the
  // country stays empty.
  Use(nullptr, nullptr, "C.UTF-8");
  EXPECT_EQ(LocaleUtils::CountryCode(), "");
  EXPECT_EQ(LocaleUtils::LanguageCode(), "en");
}

TEST_F(LocaleUtilsTest, CodesAreReadOnceAndKeptUntilANewWorld) {
  Use(nullptr, nullptr, "it_IT.UTF-8");
  EXPECT_EQ(LocaleUtils::CountryCode(), "IT");
  // This read has to happen before LANG changes, as it is what fixes the code for the rest of this
  // world.
  EXPECT_EQ(LocaleUtils::Language2LetterISO(), "it");
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(LocaleUtils::CountryCode(), "IT");
  EXPECT_EQ(LocaleUtils::Language2LetterISO(), "it");
  EXPECT_EQ(LocaleUtils::Language(), "Japanese");  // the language name is not kept
}

// Several locales can share codes: the three Chinese names all give "zh" and "zho". A locale
// without a known language, such as "sw_KE", is named "Unknown" but still gets the English codes.
TEST_F(LocaleUtilsTest, LanguagesMapToTheirIsoCodes) {
  struct Case {
    const char* locale;
    const char* name;
    const char* two;
    const char* three;
  } cases[] = {
      {"ro_RO", "Romanian", "ro", "ron"},
      {"sk_SK", "Slovak", "sk", "slk"},
      {"sl_SI", "Slovenian", "sl", "slv"},
      {"nb_NO", "Norwegian", "no", "nor"},
      {"zh_CN", "ChineseSimplified", "zh", "zho"},
      {"zh_TW", "ChineseTraditional", "zh", "zho"},
      {"zh", "Chinese", "zh", "zho"},
      {"he_IL", "Hebrew", "he", "heb"},
      {"sw_KE", "Unknown", "en", "eng"},
      {"eu_ES", "Basque", "eu", "eus"},
  };
  for (const Case& c : cases) {
    Use(nullptr, nullptr, c.locale);
    EXPECT_EQ(LocaleUtils::Language(), c.name) << c.locale;
    EXPECT_EQ(LocaleUtils::Language2LetterISO(), c.two) << c.locale;
    EXPECT_EQ(LocaleUtils::language3LetterISO(), c.three) << c.locale;
  }
  // Every language the engine names has both codes.
  for (const auto& member : engine::MembersOf<SystemLanguage>()) {
    const auto& codes = LocaleUtils::IsoCodes(member.value);
    EXPECT_EQ(std::string(codes[0]).size(), 2u) << member.name;
    EXPECT_EQ(std::string(codes[1]).size(), 3u) << member.name;
  }
}
