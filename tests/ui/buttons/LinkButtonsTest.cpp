// Buttons that leave the game: a link button, the privacy-policy page and the support
// mail, whose link the simulated opener records instead of opening.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/analytics/BI.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/io/AppSettings.h"
#include "engine/ui/Button.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/SimulatedLinkOpener.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/LinkButtons.h"
#include "ui/text/StaticTexts.h"

namespace {

using testing::ElementsAre;
using ui_fixture::GameResources;
using ui_fixture::UiWorld;
using Zorvo::SupportMailButton;

/// The game's resources (its settings) with a button object of component T, set up by
/// `configure` before its creation step.
struct LinkButtons : UiWorld {
  // Runs on the game's own resources, because the links expected below come from its settings.
  LinkButtons() : UiWorld(GameResources{}) {}
  template <class T>
  T& Button(const std::function<void(T&)>& configure = {}) {
    // Buttons made in one test lie on top of each other at the same place, so a tap could not
    // choose between them; Click() goes to the component instead.
    auto o = Rect("Button", 0, 0, 100, 100);
    o->AddComponent<engine::Button>();
    auto& button = o->AddComponent<T>();
    // Must run before activation: a support mail button builds its link then, and later changes to
    // its fields would come too late.
    if (configure) configure(button);
    o->SetActive(true);
    Step();
    return button;
  }
  // Invokes the engine button's event directly, with no pointer and no raycast.
  static void Click(engine::Component& button) { button.GetComponent<engine::Button>()->onClick.Invoke(); }
  // Hands out the opener's own list, which grows with each link opened, so the tests compare the
  // whole list or its size.
  static const std::vector<std::string>& Opened() { return platform::LinkOpener::Simulated().opened(); }
};

}  // namespace

// The nine are space, colon, both brackets, plus, slash, hyphen, double quote and line feed. The
// input is in two pieces because a raw string cannot hold the \n escape.
TEST(SupportMailButton, EscapeReplacesItsNineCharactersAndNothingElse) {
  EXPECT_EQ(SupportMailButton::Escape(R"(a b:c(d)e+f/g-h"i)"
                                      "\nj"),
            "a%20b%3Ac%28d%29e%2Bf%2Fg%2Dh%22i%0Aj");
  // The percent sign passes through as it is, so "%%20" is that sign followed by an escaped space.
  // The other signs and the tab are unchanged too.
  EXPECT_EQ(SupportMailButton::Escape("100% & more?=#\t"), "100%%20&%20more?=#\t");
  EXPECT_EQ(SupportMailButton::Escape(""), "");
}

TEST(SupportMailButton, AFeedbackMailNamesTheGameTheKindAndTheVersionEscaped) {
  using Type = SupportMailButton::SupportType;
  testing_support::TestWorld t;
  EXPECT_EQ(SupportMailButton::Title(false), "Brimlow");
  EXPECT_EQ(SupportMailButton::Title(true), "Brimlow: The Pale Reach");
  // Subject() returns plain text; the escaping is a separate step.
  const std::string subject = SupportMailButton::Subject(SupportMailButton::Title(false), Type::Feedback, "2.0.35");
  EXPECT_EQ(subject, "Brimlow - Feedback (2.0.35)");
  EXPECT_EQ(SupportMailButton::Escape(subject), "Brimlow%20%2D%20Feedback%20%282.0.35%29");
  EXPECT_EQ(SupportMailButton::Subject(SupportMailButton::Title(true), Type::Purchase, "1.0"),
            "Brimlow: The Pale Reach - Purchase (1.0)");
  // Takes the subject and the body unescaped and escapes them itself, so a caller must not escape
  // them first. The blank at the end of the body is kept, as %20.
  EXPECT_EQ(SupportMailButton::MailLink("help@zorvogames.com", "Brimlow - Support (2.0.35)", "User code: /\nDevice: "),
            "mailto:help@zorvogames.com?subject=Brimlow%20%2D%20Support%20%282.0.35%29"
            "&body=User%20code%3A%20%2F%0ADevice%3A%20");
}

TEST(SupportMailButton, BuildsItsLinkAtCreationAndTheFirstFeedbackClickMarksAndSaves) {
  LinkButtons w;
  auto& state = Zorvo::GameState::Instance();
  // Cleared first, because only a feedback click that finds the flag unset saves the state.
  state.SentFeedback = false;
  auto& feedback = w.Button<SupportMailButton>();
  w.StepSeconds(1.5);                       // past any write of the state so far
  Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
  const std::filesystem::path file = Zorvo::GameStateManager::Path();
  // Deleted only after the frames and the wait, so that a file found later can come from nothing
  // but the click.
  std::filesystem::remove(file);
  // The body is put together here from the same sources as the button's; a device without a name
  // leaves the end empty.
  const std::string body = "User code: " + Zorvo::TestIdHashText::GetUserCode(true, false, false) +
                           "\nDevice: " + Zorvo::BI::GetDeviceName().value_or("");
  // Uses MailLink() itself, so this checks which address, subject and body go in and leaves the
  // escaping to the tests above.
  const std::string expected = SupportMailButton::MailLink(
      "support@zorvogames.com", "Brimlow - Feedback (" + Zorvo::CurrentBundleVersion::version + ")", body);
  EXPECT_EQ(feedback.url, expected);

  LinkButtons::Click(feedback);
  EXPECT_THAT(LinkButtons::Opened(), ElementsAre(expected));
  // The flag is set by the click itself, while the file is looked for only after the frames and
  // the wait.
  EXPECT_TRUE(state.SentFeedback);
  w.StepSeconds(1.5);
  Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
  EXPECT_TRUE(std::filesystem::exists(file)) << "the first feedback saves";
  // Removed again, so that a save by the second click would show as a new file.
  std::filesystem::remove(file);
  LinkButtons::Click(feedback);
  w.StepSeconds(1.5);
  Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
  // The second click still opens the mail; only the saving is left out.
  EXPECT_EQ(LinkButtons::Opened().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a second feedback does not save again";
}

TEST(SupportMailButton, ASupportMailNeverTouchesTheFeedbackFlagAndAnEmptyAddressOpensNothing) {
  LinkButtons w;
  // Starts unset, so that a support click wrongly treated as feedback would show.
  Zorvo::GameState::Instance().SentFeedback = false;
  auto& support = w.Button<SupportMailButton>([](SupportMailButton& b) {
    b.supportType = SupportMailButton::SupportType::Support;
    b.useLongTile = true;
  });
  // Compares only the start, since what follows depends on the version and the device.
  EXPECT_THAT(support.url,
              testing::StartsWith("mailto:support@zorvogames.com?subject=Brimlow%3A%20The%20Pale%20Reach%20"
                                  "%2D%20Support%20%28"));
  LinkButtons::Click(support);
  EXPECT_EQ(LinkButtons::Opened().size(), 1u);
  EXPECT_FALSE(Zorvo::GameState::Instance().SentFeedback);

  // Overridden before the second button is made, because the address is read when a button builds
  // its link. The first button already has its own.
  engine::AppSettings::Override("support.mail_address", "", "--set");
  auto& offline = w.Button<SupportMailButton>();
  EXPECT_EQ(offline.url, "");
  // Cleared after the button was created, so the message found below was logged by the click.
  w.t->ClearLogs();
  LinkButtons::Click(offline);
  EXPECT_EQ(LinkButtons::Opened().size(), 1u);
  std::string logged;
  for (const auto& entry : w.t->logs()) logged += entry.condition + "\n";
  EXPECT_THAT(logged, testing::HasSubstr("setting \"support.mail_address\" is empty"));
}

TEST(LinkButtons, AUrlButtonOpensItsLinkAndThePrivacyButtonThePageOfItsSetting) {
  LinkButtons w;
  auto& link = w.Button<Zorvo::UrlButton>([](Zorvo::UrlButton& b) { b.url = "https://www.zorvogames.com/brimlow"; });
  LinkButtons::Click(link);
  auto& privacy = w.Button<Zorvo::PrivacyPolicyButton>();
  LinkButtons::Click(privacy);
  // The button already exists and has been clicked, yet its next click opens the new address:
  // unlike the mail link, this setting is read at each click.
  engine::AppSettings::Override("privacy_policy.url", "https://example.com/policy", "--set");
  LinkButtons::Click(privacy);
  EXPECT_THAT(LinkButtons::Opened(), ElementsAre("https://www.zorvogames.com/brimlow",
                                                 "https://www.zorvogames.com/privacy", "https://example.com/policy"));
  // A link of another scheme from layout data is refused, not opened.
  link.url = "file:///etc/passwd";
  // The link was changed after creation and is judged at the click; the list stays at three
  // entries.
  LinkButtons::Click(link);
  EXPECT_EQ(LinkButtons::Opened().size(), 3u);
}

TEST(LinkButtons, TheStoreAndPageButtonsOpenTheLinksOfTheirSettings) {
  LinkButtons w;
  // Only this setting is replaced; the rating and the page link are those of the game's settings.
  engine::AppSettings::Override("more_games.url", "https://store.example/dev/zorvo", "--set");
  LinkButtons::Click(w.Button<Zorvo::MoreGamesButton>());
  LinkButtons::Click(w.Button<Zorvo::RateUsButton>());
  LinkButtons::Click(w.Button<Zorvo::LikeUsButton>());
  EXPECT_THAT(LinkButtons::Opened(), ElementsAre("https://store.example/dev/zorvo",
                                                 "https://play.google.com/store/apps/details?id=com.zorvo.brimlow",
                                                 "https://www.facebook.com/zorvogames"));
}

TEST(LinkButtons, RatingOrLikingMarksTheStateAndSavesOnlyTheFirstTimeAndOnlyWhenThePageOpens) {
  struct Case {
    const char* setting;
    // A pointer to the member, so that one loop can clear and check whichever flag the case is
    // about.
    bool Zorvo::GameState::*flag;
    // Makes a new button on each call. The second tap therefore comes from another button, and
    // only the game state can tell it that the first has happened.
    std::function<void(LinkButtons&)> tap;
  };
  const Case cases[] = {
      {"rate_us.url", &Zorvo::GameState::RatedGame,
       [](LinkButtons& w) { LinkButtons::Click(w.Button<Zorvo::RateUsButton>()); }},
      {"social.facebook_page", &Zorvo::GameState::OpenedFacebook,
       [](LinkButtons& w) { LinkButtons::Click(w.Button<Zorvo::LikeUsButton>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    LinkButtons w;
    auto& state = Zorvo::GameState::Instance();
    // Cleared by hand for each case, as the state is a shared instance and the outcome depends on
    // this flag.
    state.*c.flag = false;
    w.StepSeconds(1.5);                       // past any write of the state so far
    Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
    const std::filesystem::path file = Zorvo::GameStateManager::Path();
    std::filesystem::remove(file);

    // An empty link opens nothing, so nothing is marked.
    engine::AppSettings::Override(c.setting, "", "--set");
    c.tap(w);
    // Gives a save the same time to appear as in the successful case, so that the missing file
    // below means something.
    w.StepSeconds(1.5);
    Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
    EXPECT_TRUE(LinkButtons::Opened().empty());
    EXPECT_FALSE(state.*c.flag);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The flag is still unset after the empty link, so this tap counts as the first.
    engine::AppSettings::Override(c.setting, "https://page.example/brimlow", "--set");
    c.tap(w);
    EXPECT_TRUE(state.*c.flag);
    w.StepSeconds(1.5);
    Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
    EXPECT_TRUE(std::filesystem::exists(file)) << "the first tap saves";
    std::filesystem::remove(file);
    c.tap(w);
    w.StepSeconds(1.5);
    Zorvo::GameStateManager::WaitForSaves();  // the writer thread is done with them
    // Both taps open the page; the flag holds back only the second save.
    EXPECT_THAT(LinkButtons::Opened(), ElementsAre("https://page.example/brimlow", "https://page.example/brimlow"));
    EXPECT_FALSE(std::filesystem::exists(file)) << "a second tap does not save again";
  }
}
