// The localisation layer: the language records and font substitutions of the manager's
// asset, the calibration arithmetic, the fake-language mode as the texts show it at their
// next draw, and the auto-selected condition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizedTextModel.h"
#include "ui/localization/LocalizedTexts.h"
#include "ui/localization/ShowIfLanguageAutoSelected.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/text/TextComponent.h"

namespace {

using testing::ElementsAre;
using Zorvo::LocalizationManager;

/// A LocalizationManager asset file with these languages and font conversions, woken as
/// the first start-up pass would.
struct Localization : ui_fixture::UiWorld {
  // Both arguments are pasted into the asset as raw JSON and must be complete arrays. The base
  // class receives the files first, so the asset can be loaded in the body.
  explicit Localization(const std::string& languages, const std::string& fonts = "[]")
      : UiWorld({{"Assets/Localization.json", R"({"format": 1, "type": "Zorvo.LocalizationManager",
                   "_supportedLanguages": )" + languages +
                                                  R"(, "_fontConversions": )" + fonts + "}"},
                 {"Assets/BossName.json",
                  R"({"format": 1, "type": "Zorvo.LocalizedTextModel", "defaultEnglishText": "Slime King"})"}}) {
    manager_ = t->world().resources().LoadAsset<LocalizationManager>("Assets/Localization");
    manager_->OnGameAwake();
  }
  LocalizationManager& l10n() { return *manager_; }
  engine::Ref<LocalizationManager> manager_;
};

// Builds a scale of two calibration points, each pairing an English size with a native one, with
// line spacing set to a twentieth of the size. Scale(20, 18, 40, 30) maps size 20 to 18 and 40 to
// 30, and spacing 1 to 0.9 and 2 to 1.5.
std::string Scale(float e1, float n1, float e2, float n2) {
  return R"({"englishToNativeScale1": {"english": {"fontSize": )" + std::to_string(e1) + R"(, "lineSpacing": )" +
         std::to_string(e1 / 20) + R"(}, "native": {"fontSize": )" + std::to_string(n1) + R"(, "lineSpacing": )" +
         std::to_string(n1 / 20) + R"(}}, "englishToNativeScale2": {"english": {"fontSize": )" + std::to_string(e2) +
         R"(, "lineSpacing": )" + std::to_string(e2 / 20) + R"(}, "native": {"fontSize": )" + std::to_string(n2) +
         R"(, "lineSpacing": )" + std::to_string(n2 / 20) + "}}}";
}

TEST(LocalizationManager, ConvertsFontsAndSizesByTheLineThroughItsTwoCalibrationPoints) {
  // The first two conversions share language and English font; the first would give the font Old
  // and leave sizes unchanged, so the results show which one is used.
  Localization w(R"([{"language": "English"}])",
                 "[" + std::string(R"({"language": "Thai", "englishFont": "Title", "nativeFont": "Old", "scale": )") +
                     Scale(10, 10, 20, 20) + "}," +
                     R"({"language": "Thai", "englishFont": "Title", "nativeFont": "ThaiTitle", "scale": )" +
                     Scale(20, 18, 40, 30) + "}," +
                     R"({"language": "Thai", "englishFont": "Body", "nativeFont": "ThaiBody", "scale": )" +
                     Scale(20, 18, 20, 30) + "}]");
  struct Case {
    const char* language;
    const char* font;
    int size;
    float spacing;
    std::optional<LocalizationManager::NativeFontAndSize> expected;
  };
  // The Title line has slope (30 - 18) / (40 - 20) = 0.6. Size 30 gives 18 + 0.6 * 10 = 24, and
  // spacing 1.5 gives 0.9 + 0.6 * 0.5 = 1.2. Sizes are rounded down, spacing is not: 1.05 gives
  // 0.93. Body's two English points are both 20, so no line exists and only the font is replaced.
  // A pair without a conversion yields no value.
  const Case cases[] = {
      {"Thai", "Title", 30, 1.5f, LocalizationManager::NativeFontAndSize{"ThaiTitle", 24, 1.2f}},
      {"Thai", "Title", 21, 1.05f, LocalizationManager::NativeFontAndSize{"ThaiTitle", 18, 0.93f}},  // floor(18.6)
      {"Thai", "Body", 33, 1.3f, LocalizationManager::NativeFontAndSize{"ThaiBody", 33, 1.3f}},  // equal English points
      {"Thai", "Caption", 30, 1, std::nullopt},
      {"Greek", "Title", 30, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.font + " " + std::to_string(c.size));
    auto got = w.l10n().ConvertFontAndSize(c.language, c.font, c.size, c.spacing);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    // The assertion above has shown that both optionals agree, so past this line both hold a value
    // and may be dereferenced.
    if (!got) continue;
    EXPECT_EQ(got->nativeFont, c.expected->nativeFont) << "a later entry for the same pair wins";
    EXPECT_EQ(got->fontSize, c.expected->fontSize);
    EXPECT_NEAR(got->lineSpacing, c.expected->lineSpacing, 1e-4);
  }
  EXPECT_FALSE(w.l10n().ConvertFontAndSizeToSelectedLanguage("Title", 30, 1)) << "English needs no substitution";
}

TEST(LocalizationManager, ListsItsLanguagesWithTheirNamesIconsAndFlagsAndStaysInEnglish) {
  Localization w(R"([{"language": "English", "icon": "FlagEn", "autoSelect": false},
                     {"language": "Spanish", "nativeLanguageName": "Español", "icon": "FlagEs"},
                     {"language": "Polish"}])");
  LocalizationManager& l = w.l10n();
  EXPECT_THAT(l.supportedLanguages, ElementsAre("English", "Spanish", "Polish"));
  EXPECT_EQ(l.GetNativeName("Spanish"), "Español");
  EXPECT_EQ(l.GetNativeName("Polish"), "Polish") << "no native name: the English one";
  EXPECT_EQ(l.GetIcon("Spanish"), "FlagEs");
  // Polish leaves autoSelect out, and a missing flag counts as true; English sets it to false.
  EXPECT_TRUE(l.IsAutoSelected("Polish"));
  EXPECT_FALSE(l.IsAutoSelected("English"));
  // A language outside the list gets no value at all, unlike Polish, whose missing native name
  // falls back to the English one.
  EXPECT_EQ(l.GetNativeName("Klingon"), std::nullopt);
  EXPECT_EQ(l.GetIcon("Klingon"), std::nullopt);
  EXPECT_FALSE(l.IsAutoSelected("Klingon"));
  int changes = 0;
  auto watch = LocalizationManager::OnLanguageChanged().Subscribe([&](const std::string&) { ++changes; });
  // Spanish is on the list, yet the request leaves the selection alone and raises no event, so
  // listeners are not told of a change that did not happen.
  l.SetLanguage("Spanish", true);
  EXPECT_EQ(LocalizationManager::SelectedLanguage(), "English");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(l.TranslateToSelectedLanguage("menu.play"), std::nullopt);
}

TEST(LocalizationManager, TheGamesAssetOffersEnglishAlone) {
  // A plain TestWorld with no files passed in, so the asset loaded here is not one written by this
  // test.
  testing_support::TestWorld t;
  auto l = t.world().resources().LoadAsset<LocalizationManager>("Assets/LocalizationManager");
  l->OnGameAwake();
  EXPECT_THAT(l->supportedLanguages, ElementsAre("English"));
  // After waking, the static accessor returns this same loaded object.
  EXPECT_EQ(LocalizationManager::Instance(), l);
  EXPECT_TRUE(l->currentTexts.empty());
}

/// A text object with a plain text, its TextComponent and the component T.
template <class T>
T& TextWith(ui_fixture::UiWorld& w, const std::string& name, const std::string& shown) {
  auto o = w.Rect(name, 0, 0, 100, 40, {}, false, false);
  o->AddComponent<engine::Text>().text = shown;
  // When T is TextComponent itself, the next line adds it; adding it here too would give the
  // object two. The object stays inactive until all its components are on it.
  if constexpr (!std::is_same_v<T, Zorvo::TextComponent>) o->AddComponent<Zorvo::TextComponent>();
  T& component = o->AddComponent<T>();
  o->SetActive(true);
  return component;
}

// The object must carry a Text, since the result of the lookup is dereferenced unchecked.
std::string Shown(engine::Component& c) { return c.sceneObject().GetComponent<engine::Text>()->text; }

TEST(LocalizedTexts, InFakeLanguageModeADynamicTextShowsQuestionMarksAtItsNextDrawAndTheOthersStayAsTheyAre) {
  Localization w(R"([{"language": "English"}])");
  auto& dynamic = TextWith<Zorvo::LocalizedDynamicText>(w, "Dynamic", "Level 3 of 9");
  // Two placeholders for two ids. Neither id has a translation, so outside the fake mode the
  // original text stays, and inside it each placeholder becomes one question mark.
  dynamic.format = "{0} {1}";
  dynamic.textIds = {"level", "of"};
  auto& fixed = TextWith<Zorvo::LocalizedText>(w, "Fixed", "PLAY");
  fixed.id = "menu.play";
  auto& plain = TextWith<Zorvo::TextComponent>(w, "Plain", "Brimlow");
  auto model = w.t->world().resources().LoadAsset<Zorvo::LocalizedTextModel>("Assets/BossName");
  auto drawAll = [&] {
    for (engine::Component* c : std::initializer_list<engine::Component*>{&dynamic, &fixed, &plain})
      Zorvo::ZorvoMenu::DrawUI(c->sceneObject(), true, true);
  };
  drawAll();
  EXPECT_EQ(Shown(dynamic), "Level 3 of 9") << "untranslated ids keep the text";
  // The call only switches the mode; the text is rebuilt when it is drawn.
  w.l10n().SetFakeLanguage();
  EXPECT_EQ(Shown(dynamic), "Level 3 of 9") << "nothing changes before the next draw";
  drawAll();
  EXPECT_EQ(Shown(dynamic), "? ?");
  EXPECT_EQ(Shown(fixed), "PLAY");
  EXPECT_EQ(Shown(plain), "Brimlow");
  EXPECT_EQ(model->GetText(0), "Slime King");
  // The id is the asset's file name without folder or extension.
  EXPECT_EQ(model->Id(), "BossName");
  // The same call again switches the mode off.
  w.l10n().SetFakeLanguage();
  // Replaces the format and refreshes at once, without a draw. Were the mode still on, the text
  // would now be ?/?; instead the last shown one remains.
  dynamic.SetText("{0}/{1}");
  EXPECT_EQ(Shown(dynamic), "? ?") << "out of the mode, untranslated ids keep the text again";
  EXPECT_EQ(dynamic.format, "{0}/{1}");
}

TEST(ShowIfLanguageAutoSelected, ShowsWhenTheSelectedLanguagesFlagMatchesItsSwitch) {
  struct Case {
    const char* languages;
    bool showIfAutoSelected;
    bool shown;
  };
  // The object shows when the selected language's flag equals the switch. English stays selected
  // throughout: with its flag false and the switch false they match and the badge shows, while a
  // flag left out counts as true and needs the switch on.
  const Case cases[] = {
      {R"([{"language": "English", "autoSelect": false}])", false, true},
      {R"([{"language": "English", "autoSelect": false}])", true, false},
      {R"([{"language": "English"}])", false, false},
      {R"([{"language": "English"}])", true, true},
      {R"([{"language": "Spanish"}])", false, true},  // English not configured: not auto-selected
      {R"([{"language": "Spanish"}])", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.languages) + (c.showIfAutoSelected ? " showIfAutoSelected" : ""));
    Localization w(c.languages);
    auto o = w.Rect("Badge", 0, 0, 10, 10, {}, false, false);
    // Set while the object is still inactive, so the switch has its value before activation and
    // the draw that evaluates it.
    o->AddComponent<Zorvo::ShowIfLanguageAutoSelected>().showIfAutoSelected = c.showIfAutoSelected;
    o->SetActive(true);
    Zorvo::ZorvoMenu::DrawUI(*o, false, false);
    EXPECT_EQ(o->activeSelf(), c.shown);
  }
}

}  // namespace
