/*
 * Drives an InputField with simulated taps and typed text and checks what it stores, shows and
 * reports. The first test gives its input through the static PointerInput and TextInput calls and
 * then steps the scene, because the field is checked only after a step has handled that input. The
 * second test needs neither focus nor steps: it sets a content type, then the text, and reads back
 * what was kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::InputField;
using engine::PointerInput;
using engine::TextInput;
using ui_test::UiScene;

TEST(InputField, AClickGivesFocusTypingFillsItAndAPressElsewhereEndsTheEdit) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  s.Rect("Elsewhere", canvas, 300, 300, 100, 100)->AddComponent<engine::Image>();
  auto box = s.Rect("Name", canvas, 0, 0, 200, 40);
  box->AddComponent<engine::Image>();
  auto shown = s.Rect("Shown", box, 0, 0, 200, 40);
  auto& text = shown->AddComponent<engine::Text>();
  auto hint = s.Rect("Hint", box, 0, 0, 200, 40);
  auto& placeholder = hint->AddComponent<engine::Text>();
  // The hint and the shown text cover the same rectangle as the box, so they are taken out of
  // raycasts to leave the tap to the box's own image.
  placeholder.raycastTarget = false;
  text.raycastTarget = false;
  auto& field = box->AddComponent<InputField>();
  field.textComponent = engine::Ref<engine::Text>(&text);
  field.placeholder = engine::Ref<engine::Graphic>(&placeholder);
  field.characterLimit = 6;
  // Declared before the subscriptions, so the vectors outlive the listeners that hold references
  // to them.
  std::vector<std::string> changes, ends;
  engine::Subscription a = field.onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
  engine::Subscription b = field.onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

  TextInput::Type("ignored");  // nothing has focus yet
  s.t.Step();
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(placeholder.enabled());

  PointerInput::Tap(0, 50, 20);
  s.t.Step();
  EXPECT_TRUE(field.isFocused());
  TextInput::Type("Zorvo");
  TextInput::Type("\xC3\xA9!!");  // one more character fits the limit of 6
  s.t.Step();
  // C3 A9 is one character in two UTF-8 bytes. Five letters and this one make 6, so both
  // exclamation marks are dropped although the text is 7 bytes long.
  EXPECT_EQ(field.text(), "Zorvo\xC3\xA9");
  EXPECT_EQ(text.text, "Zorvo\xC3\xA9");
  EXPECT_FALSE(placeholder.enabled());
  // Both Type calls came before a single step, yet each is reported as a change of its own.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zorvo", "Zorvo\xC3\xA9"}));
  TextInput::Type("\b");
  s.t.Step();
  EXPECT_EQ(field.text(), "Zorvo");

  PointerInput::Tap(0, 350, 350);
  s.t.Step();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Zorvo"}));

  // The submit key ends a single-line edit too.
  field.ActivateInputField();
  TextInput::Submit();
  s.t.Step();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends.size(), 2u);
}

TEST(InputField, TheContentTypeDecidesWhichCharactersAreKept) {
  struct Case {
    InputField::ContentType type;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {InputField::ContentType::Standard, "a b-1", "a b-1"},
      {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
      {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14"},
      {InputField::ContentType::Pin, "12ab34", "1234"},
      {InputField::ContentType::Alphanumeric, "ab_1 2", "ab12"},
      {InputField::ContentType::Name, "Jo O'Neil-2", "Jo O'Neil-"},
      {InputField::ContentType::EmailAddress, "me+x@a.b c", "me+x@a.bc"},
  };
  UiScene s;
  auto box = s.Rect("Box", s.Canvas("Canvas"), 0, 0, 10, 10);
  auto& field = box->AddComponent<InputField>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field.contentType = c.type;
    field.SetText(c.typed);
    EXPECT_EQ(field.text(), c.kept);
  }
  // Passwords show as stars.
  auto& shown = box->AddComponent<engine::Text>();
  field.textComponent = engine::Ref<engine::Text>(&shown);
  field.contentType = InputField::ContentType::Password;
  // The text is set after the type, and the six typed characters give six stars.
  field.SetText("s3cret");
  EXPECT_EQ(shown.text, "******");
}
