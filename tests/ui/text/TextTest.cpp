/*
 * Checks how strings reach the text renderers of the UI, from the bare string functions up to
 * whole components. Components are put on an inactive object and configured, and only then is the
 * object activated; most static texts are written when ZorvoMenu::DrawUI draws the object, not on
 * activation. TextComponent stands in front of either a plain or a rich text and hides which one
 * is there, including how right-to-left text is passed on. The user code tests write to the shared
 * GameState, so each of their expectations depends on the ids set just before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "engine/math/Random.h"
#include "tests/ui/UiFixture.h"
#include "ui/localization/LocalizedTexts.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/text/StaticTexts.h"
#include "ui/text/TextComponent.h"
#include "ui/text/TextModels.h"
#include "ui/text/ZorvoText.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::TestIdHashText;
using Zorvo::TextComponent;

// Each letter takes two UTF-8 bytes, so the expected strings below match only if a reversal moves
// whole characters and not single bytes.
const std::string kAlef = "\xd7\x90", kBet = "\xd7\x91", kGimel = "\xd7\x92";  // Hebrew letters

/// An inactive UI object under the canvas, to add components before its creation step.
engine::Ref<engine::SceneObject> Node(UiWorld& w, const std::string& name) {
  // Turned off before anything is added, so components get their creation step together at
  // SetActive(true), after the test has set their fields.
  auto o = engine::SceneObject::CreateUI(name, engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  o->SetActive(false);
  return o;
}

TEST(TextComponent, RightToLeftTextIsFoundByOneCharacterOfItsBlocks) {
  EXPECT_FALSE(TextComponent::IsRTL(""));
  EXPECT_FALSE(TextComponent::IsRTL("Latin only"));
  EXPECT_TRUE(TextComponent::IsRTL("Latin " + kAlef + " more"));
  EXPECT_TRUE(TextComponent::IsRTL("\xd8\xb9"));   // an Arabic letter
  EXPECT_FALSE(TextComponent::IsRTL("\xd6\x90"));  // U+0590, just below the range
}

TEST(TextComponent, ReversingAParagraphPutsABlankInFrontOfEachLine) {
  const std::string abc = kAlef + kBet + kGimel, def = kGimel + kBet + kAlef;
  // The second word is the first one backwards, so the whole text reads the same both ways and
  // only the leading blank differs from the input.
  EXPECT_EQ(TextComponent::ReverseParagraph(abc + " " + def, 2147483647),
            " " + kAlef + kBet + kGimel + " " + kGimel + kBet + kAlef);
  EXPECT_EQ(TextComponent::ReverseParagraph("ab cd\nef", 2147483647), " dc ba\n fe");
  // A blank and two letters fill the buffer of 3, so each word gets its own line. The lines keep
  // their reading order: wrapping comes first and the reversal works within a line, otherwise "fe"
  // would be on top.
  EXPECT_EQ(TextComponent::ReverseParagraph("ab cd ef", 3), " ba\n dc\n fe") << "a new line once the buffer is full";
  EXPECT_EQ(TextComponent::ReverseParagraph("a\n\nb", 100), " a\n \n b") << "empty paragraphs are kept";
}

TEST(TextComponent, ThePlainTextGetsDisplayOrderAndTheRichTextOnlyItsSwitch) {
  UiWorld w;
  auto plainObject = Node(w, "Plain");
  auto& plain = plainObject->AddComponent<engine::Text>();
  auto& facade = plainObject->AddComponent<TextComponent>();
  facade.identifyRtl = true;
  plainObject->SetActive(true);
  facade.SetText("ab\ncd");
  EXPECT_EQ(plain.text, "ab\ncd") << "left-to-right text is left alone";
  facade.SetText(kAlef + kBet + "\n" + kGimel);
  // Each line is reversed separately behind its own blank: alef-bet becomes bet-alef, while the
  // single gimel only gains the blank.
  EXPECT_EQ(plain.text, " " + kBet + kAlef + "\n " + kGimel);
  EXPECT_TRUE(plain.displayOrder) << "the plain text is told it is already in drawing order";
  // The flag has to follow every new text. Left over from the Hebrew one, it would describe this
  // untouched text wrongly.
  facade.SetText("ef");
  EXPECT_FALSE(plain.displayOrder);
  facade.SetText("");
  EXPECT_EQ(facade.Text(), "");

  auto richObject = Node(w, "Rich");
  auto& rich = richObject->AddComponent<engine::RichText>();
  auto& richFacade = richObject->AddComponent<TextComponent>();
  richFacade.identifyRtl = true;
  richObject->SetActive(true);
  richFacade.SetText(kAlef + kBet);
  // The rich text receives the string in its logical order and does the reordering itself;
  // reversing it here as well would turn it round twice.
  EXPECT_EQ(rich.text, kAlef + kBet);
  EXPECT_TRUE(rich.isRightToLeftText);
  richFacade.SetText("Latin");
  EXPECT_FALSE(rich.isRightToLeftText);
  rich.fontSize = 36.7f;
  rich.fontSizeMax = 60.9f;
  // The facade reports whole sizes by cutting off the fraction: 36.7 gives 36 and 60.9 gives 60,
  // where rounding would give 37 and 61.
  EXPECT_EQ(richFacade.FontSize(), 36);
  EXPECT_EQ(richFacade.BestFitMaxSize(), 60);
  richFacade.SetFont("Other");
  EXPECT_EQ(richFacade.Font(), "") << "the rich text has no plain font";
  richFacade.SetBestFit(true);
  EXPECT_TRUE(rich.enableAutoSizing);
}

TEST(TextComponent, AnObjectWithoutARendererIsALayoutErrorSaidOnce) {
  UiWorld w;
  auto o = Node(w, "Nothing");
  auto& facade = o->AddComponent<TextComponent>();
  EXPECT_EQ(facade.Color(), engine::Color::white()) << "asked before its creation step";
  facade.SetText("x");
  EXPECT_EQ(facade.Text(), "");
  // Three calls have already found no renderer, yet only one error is logged, so a faulty layout
  // does not fill the log on every draw.
  EXPECT_EQ(w.t->LogsOfType(engine::LogType::Error).size(), 1u);
  auto& text = o->AddComponent<engine::Text>();
  // The failed search is not remembered as final: the facade looks again on a later call and picks
  // up a renderer added meanwhile.
  facade.SetColor(engine::Color{1, 0, 0, 1});
  EXPECT_EQ(text.color, (engine::Color{1, 0, 0, 1})) << "found once it is there";
}

class NamedModel : public Zorvo::ZorvoBehaviour, public Zorvo::ITextModel {
 public:
  std::string GetText(int index) override { return "model" + std::to_string(index); }
};

TEST(TextModels, AConcatenatorJoinsItsPartsWithOrWithoutBlanks) {
  UiWorld w;
  auto o = w.t->Make("Texts");
  auto& model = o->AddComponent<NamedModel>();
  auto& concatenator = o->AddComponent<Zorvo::ConcatenatorTextModelComponent>();
  // A part with a model asks it with the part's own index and ignores the literal text; a part
  // without one gives its literal.
  concatenator.textParts = {{{}, 0, "Stage"}, {engine::Ref<Zorvo::ITextModel>(&model), 3, "ignored"}, {{}, 0, "!"}};
  concatenator.separateWithSpaces = true;
  EXPECT_EQ(concatenator.GetText(0), "Stage model3 !");
  concatenator.separateWithSpaces = false;
  // The index passed to the concatenator does not reach its parts: called with 7, the model is
  // still asked for 3.
  EXPECT_EQ(concatenator.GetText(7), "Stagemodel3!");
}

TEST(StaticTexts, AConfiguredNumberIsShownWithThousandsSeparatorsBetweenPrefixAndSuffix) {
  UiWorld w;
  auto o = Node(w, "Coins");
  auto& text = o->AddComponent<engine::Text>();
  auto& configured = o->AddComponent<Zorvo::ConfigurableIntStaticText>();
  configured.param.staticValue = 1234567;
  configured.isCommaDelimited = true;
  // In the source this is a backslash followed by an n, as typed in a layout; the component turns
  // the pair into a real line break.
  configured.prefix = "x\\n";
  configured.suffix = " coins";
  o->SetActive(true);
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  EXPECT_EQ(text.text, "x\n1,234,567 coins");
  configured.isCommaDelimited = false;
  // A changed setting takes effect without another draw, because RefreshValue writes the text
  // itself.
  configured.RefreshValue();
  EXPECT_EQ(text.text, "x\n1234567 coins");
}

TEST(StaticTexts, TheVersionAndRandomTextsAreWrittenOnEachDrawThroughTheFacade) {
  UiWorld w;
  auto o = Node(w, "Version");
  o->AddComponent<engine::Text>();
  auto& facade = o->AddComponent<TextComponent>();
  o->AddComponent<Zorvo::VersionText>().prefix = "v";
  o->SetActive(true);
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  EXPECT_EQ(facade.Text(), "v" + Zorvo::CurrentBundleVersion::version);

  auto r = Node(w, "Tip");
  auto& text = r->AddComponent<engine::Text>();
  auto& random = r->AddComponent<Zorvo::RandomText>();
  // With a single entry the random choice has one possible outcome, so the text can be compared
  // exactly.
  random.texts = {"one\\ntwo"};
  r->SetActive(true);
  Zorvo::ZorvoMenu::DrawUI(*r, false, false);
  EXPECT_EQ(text.text, "one\ntwo");
  random.texts.clear();
  Zorvo::ZorvoMenu::DrawUI(*r, false, false);
  EXPECT_EQ(text.text, "") << "an empty list shows an empty text";
}

TEST(StaticTexts, AStaticNumberFollowsItsFormatWhenEnabled) {
  struct Case {
    int value;
    std::string format, shown;
  };
  // An empty format prints the bare number, zeros pad (7 becomes 007), and "#" prints no digit at
  // all for 0. With a literal in the format the minus sign goes in front of the whole text, not
  // next to the digits.
  for (const Case& c : std::vector<Case>{{1500, "", "1500"},
                                         {1500, "#,0", "1,500"},
                                         {7, "000", "007"},
                                         {-42, "Stage 0", "-Stage 42"},
                                         {0, "#", ""}}) {
    EXPECT_EQ(Zorvo::StaticNumberText::FormatNumber(c.value, c.format), c.shown) << c.format;
  }
}

TEST(TestIdHashText, TheUserCodeStartsWithTheTestAndEndsWithTheIds) {
  UiWorld w;
  auto& state = Zorvo::GameState::Instance();
  state.TestId.reset();
  state.Udid = "ABCDEFGH";
  state.UserId = "0000-1111-2222";
  EXPECT_EQ(TestIdHashText::GetUserCode(false, false, true), "/");
  // The ids are shortened to the first four characters of the Udid and the last four of the
  // UserId. The slash stands where the test's code would be when there is no TestId.
  EXPECT_EQ(TestIdHashText::GetUserCode(true, true, false), "/ UABCD-2222") << "logged out: no social id";
  EXPECT_EQ(TestIdHashText::GetUserCode(true, false, true), "/\nUABCD-2222");
  state.TestId = "ab";
  const std::string code = TestIdHashText::GetUserCode(false, false, false);
  ASSERT_GE(code.size(), 3u);
  EXPECT_EQ(code.substr(0, 2), "ab");
  const int folded = std::stoi(code.substr(2));
  EXPECT_GE(folded, 0);
  EXPECT_LT(folded, 200);
  state.UserId = "12";
  state.Udid = "";
  // The number behind "ab" is not fixed here, so the length of the code computed above is used to
  // cut it off. A user id shorter than four characters is shown whole, and an empty Udid leaves
  // nothing before the dash.
  EXPECT_EQ(TestIdHashText::GetUserCode(true, false, false).substr(code.size()), " U-12");
}

TEST(TestIdHashText, TheHashIsItsOwnAndTheSmallestHashFoldsToADefinedCode) {
  // The expectation is computed in unsigned arithmetic, where overflow wraps by definition, and
  // only the result is converted to the signed hash.
  EXPECT_EQ(TestIdHashText::StringHash(""), static_cast<int32_t>(5381u + 5381u * 1566083941u));
  EXPECT_EQ(TestIdHashText::StringHash("a"), static_cast<int32_t>(((5381u * 33u) ^ 'a') + 5381u * 1566083941u));
  // The explicit length keeps the zero byte inside the string; hashing stops there, so "cd" makes
  // no difference.
  EXPECT_EQ(TestIdHashText::StringHash(std::string("ab\0cd", 5)), TestIdHashText::StringHash("ab"));
  struct Case {
    int32_t hash;
    int64_t folded;
  };
  // Sizes below 100 only lose their sign, while 100 is already folded to 1. INT32_MIN is the edge
  // case: its absolute value, 2147483648, does not fit into 32 bits, so the folding has to work in
  // a wider type.
  for (const Case& c : std::vector<Case>{{INT32_MIN, 2}, {-5, 5}, {99, 99}, {100, 1}, {123456, 3}, {INT32_MAX, 1}})
    EXPECT_EQ(TestIdHashText::FoldedHash(c.hash), c.folded) << c.hash;
}

TEST(ZorvoText, TheTextParameterIsShownFramedAndAMissingOneLeavesTheText) {
  UiWorld w;
  auto o = Node(w, "Title");
  auto& text = o->AddComponent<engine::Text>();
  text.text = "before";
  auto& zorvo = o->AddComponent<Zorvo::ZorvoText>();
  zorvo.prefix = "[";
  zorvo.suffix = "]\\n";
  o->AddComponent<Zorvo::InCodeLocalizedText>();
  o->SetActive(true);
  zorvo.Init(nullptr);
  zorvo.Init(Zorvo::MakeMenuParameters({{"title", "x"}}));
  // An empty value counts as a missing one: not even the prefix and suffix are written, and the
  // layout's text stays.
  zorvo.Init(Zorvo::MakeMenuParameters({{"text", ""}}));
  EXPECT_EQ(text.text, "before");
  // The literal text is shown although an id for a localized one is passed too. Escaped line
  // breaks are resolved in the value as well as in the suffix.
  zorvo.Init(Zorvo::MakeMenuParameters({{"text", "Hello\\nthere"}, {"localized_id", "greeting"}}));
  EXPECT_EQ(text.text, "[Hello\nthere]\n");
}

}  // namespace
