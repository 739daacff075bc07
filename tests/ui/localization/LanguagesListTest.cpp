// The language list: one button per supported language with its icon and names, the
// selected language's entry selected, a click handing its language to the manager, and
// a language change selecting the new language's entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/localization/LanguageSelectionButton.h"
#include "ui/localization/LanguagesList.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace {

using testing::ElementsAre;
using Zorvo::LanguageSelectionButton;
using Zorvo::LocalizationManager;

/// Three languages (English first, Spanish with a native name, Polish without one) and a
/// list whose template is a button with an icon, two names and a selection marker.
struct Languages {
  Languages()
      : w(std::vector<std::pair<std::string, std::string>>{
            {"Assets/Localization.json", R"({"format": 1, "type": "Zorvo.LocalizationManager",
             "_supportedLanguages": [{"language": "English", "icon": "FlagEn"},
                                     {"language": "Spanish", "nativeLanguageName": "Español", "icon": "FlagEs"},
                                     {"language": "Polish", "icon": "FlagPl"}]})"}}) {
    manager = w.t->world().resources().LoadAsset<LocalizationManager>("Assets/Localization");
    // Called by hand in place of the game's start-up, before the list is drawn from the manager's
    // languages.
    manager->OnGameAwake();
    // The holder is inactive, so the template under it is not active in the scene while its fields
    // are filled in below.
    auto holder = w.Rect("Templates", 0, 0, 300, 80, {}, false, false);
    auto entry = w.Rect("Language", 0, 0, 300, 80, holder, true, true);
    auto& button = entry->AddComponent<engine::Button>();
    auto icon = w.Rect("Icon", 0, 0, 60, 60, entry, true, true);
    auto english = w.Rect("English", 70, 40, 200, 40, entry, false, true);
    english->AddComponent<engine::Text>();
    auto native = w.Rect("Native", 70, 0, 200, 40, entry, false, true);
    native->AddComponent<engine::Text>();
    auto marker = w.Rect("Marker", 280, 30, 20, 20, entry, false, true);
    auto& item = entry->AddComponent<LanguageSelectionButton>();
    // These references point at the template's own children. Every entry made from it has to end
    // up with references to its own children instead, which the first test checks through the
    // texts' parents.
    item.languageIcon = icon->GetComponent<engine::Image>();
    item.languageEnglishName = english->GetComponent<engine::Text>();
    item.languageNativeName = native->GetComponent<engine::Text>();
    item.button = engine::Ref<engine::Button>(&button);
    item.selected = marker;
    auto o = w.Rect("List", 0, 0, 300, 400, {}, false, true);
    list = engine::Ref<Zorvo::LanguagesList>(&o->AddComponent<Zorvo::LanguagesList>());
    list->itemTemplate = engine::Ref<Zorvo::ListItem>(&item);
    // Drawing fills the list, so the template must be complete and assigned by now.
    Zorvo::ZorvoMenu::DrawUI(*o, true, true);
    w.Step();
  }
  // The index is not checked, and the cast relies on the entries being made from the template
  // above, which carries a LanguageSelectionButton.
  LanguageSelectionButton& Entry(int i) {
    return static_cast<LanguageSelectionButton&>(*list->Items()[static_cast<std::size_t>(i)]);
  }
  std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "(none)"; }

  // Declared first, so the world is built before the two references below and destroyed after
  // them.
  ui_fixture::UiWorld w;
  engine::Ref<LocalizationManager> manager;
  engine::Ref<Zorvo::LanguagesList> list;
};

TEST(LanguagesList, ShowsEveryLanguageWithItsIconAndNamesAndSelectsEnglish) {
  Languages f;
  ASSERT_EQ(f.list->GetItemsCount(), 3);
  ASSERT_EQ(f.list->Items().size(), 3u);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    LanguageSelectionButton& e = f.Entry(i);
    // Joins all that an entry shows into one string, so a mismatch prints the whole entry. Polish
    // has no native name in the asset and repeats its English one, while Spanish shows Español.
    shown.push_back(e.language + "|" + f.Text(e.languageEnglishName) + "|" + f.Text(e.languageNativeName) + "|" +
                    e.languageIcon->sprite + "|" + (e.selected->activeSelf() ? "selected" : "-"));
    EXPECT_EQ(e.languageEnglishName->sceneObject().parent(), engine::Ref<engine::SceneObject>(&e.sceneObject()))
        << "each entry shows its names in its own texts";
  }
  EXPECT_THAT(shown, ElementsAre("English|English|English|FlagEn|selected", "Spanish|Spanish|Español|FlagEs|-",
                                 "Polish|Polish|Polish|FlagPl|-"));
  EXPECT_EQ(f.list->GetCurrentSelectedIndex(), 0);
  EXPECT_EQ(f.list->GetSelectedItem(), f.list->Items()[0]);
}

TEST(LanguagesList, AClickHandsTheLanguageToTheManagerAndALanguageChangeSelectsItsEntry) {
  Languages f;
  int selections = 0;
  std::string lastSelected;
  auto watch = f.list->OnSelectedEvent.Subscribe([&](Zorvo::ListItem& item) {
    ++selections;
    lastSelected = static_cast<LanguageSelectionButton&>(item).language;
  });
  // The click selects the Spanish entry, which raises the list's event, even though the manager
  // then keeps English.
  f.Entry(1).button->Press();
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(lastSelected, "Spanish");
  EXPECT_EQ(LocalizationManager::SelectedLanguage(), "English") << "no table is packed: the language stays";
  // Raises the event directly, without changing the manager's language. The list looks up the
  // entry by the name it is given, so Polish becomes the second selection.
  LocalizationManager::OnLanguageChanged().Invoke("Polish");
  EXPECT_EQ(lastSelected, "Polish");
  // The markers follow the selected language, which stays English.
  EXPECT_TRUE(f.Entry(0).selected->activeSelf());
  EXPECT_FALSE(f.Entry(2).selected->activeSelf());
  // Disabled, the list no longer follows the changes.
  f.list->sceneObject().SetActive(false);
  // The list must ignore this one: the last selection stays Polish and the count stays at two, the
  // click and the first change.
  LocalizationManager::OnLanguageChanged().Invoke("Spanish");
  EXPECT_EQ(lastSelected, "Polish");
  EXPECT_EQ(selections, 2);
}

TEST(LanguageSelectionButton, AnIndexPastTheLanguagesIsRefusedByName) {
  Languages f;
  try {
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    f.Entry(0).Configure(3);
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // cannot swallow it.
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("index 3 is not one of the 3 supported languages"), std::string::npos)
        << e.what();
  }
}

}  // namespace
