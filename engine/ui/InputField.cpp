/*
 * Holds edited text, filters what goes into it and tracks focus. Typed text and text set from code
 * both pass through Typed, which asks Accepts about each character; UpdateDisplay then refreshes
 * the text component and the placeholder. Focus is requested through the EventSystem's selection,
 * while focused_ itself changes only in OnSelect and OnDeselect. Listeners are called after the
 * state and the display are up to date.
 */
#include "engine/ui/InputField.h"

#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/EventSystem.h"
#include "engine/json/Json.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

namespace engine {
namespace {

// Drops one whole UTF-8 code point: continuation bytes (10xxxxxx) go until the lead byte has gone
// too. For the two bytes C3 A9 it removes A9, then C3, and stops.
void RemoveLastCharacter(std::string& s) {
  while (!s.empty()) {
    bool continuation = (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80;
    s.pop_back();
    if (!continuation) break;
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Letters beyond ASCII are taken as letters: no Unicode tables here.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

}  // namespace

// Judges a character as an addition at the end of `current`. That is why a minus passes only while
// the text is empty and a second decimal point is refused: "-1.5" takes no further point.
bool InputField::Accepts(const std::string& current, char32_t c) const {
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: return c != '\n' || lineType != LineType::SingleLine;
    case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && current.empty());
    case ContentType::DecimalNumber:
      return IsDigit(c) || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos);
    case ContentType::Pin: return IsDigit(c);
    case ContentType::Alphanumeric: return IsDigit(c) || IsLetter(c);
    case ContentType::Name: return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
    case ContentType::EmailAddress:
      // strchr also matches the terminating zero of its list, so a zero character has to be ruled
      // out. The range check comes first so that the cast to char loses nothing.
      return IsDigit(c) || IsLetter(c) ||
             (c < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~.@", static_cast<char>(c)) && c != 0);
  }
  return true;
}

std::string InputField::Typed(const std::string& current, std::string_view typed) const {
  std::string result = current;
  std::size_t count = TextMeasure::CharacterCount(result);
  for (std::size_t i = 0; i < typed.size();) {
    // DecodeUtf8 moves i past the character it read; the loop has no step of its own.
    char32_t c = static_cast<char32_t>(DecodeUtf8(typed, i));
    if (c == '\b') {
      if (!result.empty()) {
        RemoveLastCharacter(result);
        --count;
      }
      continue;
    }
    // Skips rather than stops, since a later backspace can make room again: with a limit of 3,
    // "abcd\be" drops d, removes c and ends as "abe".
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) continue;
    if (!Accepts(result, c)) continue;
    AppendUtf8(result, static_cast<uint32_t>(c));
    ++count;
  }
  return result;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  // Starts from an empty text, so the whole new text is filtered and not just what differs from
  // the old one.
  text_ = Typed({}, text);
  UpdateDisplay();
}

void InputField::SetText(const std::string& text) {
  std::string before = text_;
  SetTextWithoutNotify(text);
  // Compares the filtered results: setting "12a" on an integer field that holds "12" raises
  // nothing.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (Ref<EventSystem> system = EventSystem::current()) system->SetSelectedGameObject(Ref<SceneObject>(&sceneObject()));
}

void InputField::DeactivateInputField() {
  Ref<EventSystem> system = EventSystem::existing();
  // Clears the selection only if it is this object, so another field's focus is left alone. A
  // field that is focused without being selected ends its edit directly.
  if (system && system->currentSelectedGameObject().Get() == &sceneObject())
    system->SetSelectedGameObject({});
  else if (focused_)
    OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
  focused_ = true;
  ApplyTransition();
}

void InputField::OnDeselect() {
  // Limits onEndEdit to once per focus. The flag is cleared before the event, so a listener that
  // deactivates the field again does not raise it twice.
  if (!focused_) return;
  focused_ = false;
  ApplyTransition();
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || readOnly || !IsInteractable()) return;
  // Unless newlines are kept, the first one submits: "ab\ncd" types "ab" and drops the rest. This
  // includes MultiLineSubmit, although SetText can put newlines into such a field. Submitting
  // comes last, so onEndEdit carries the text just typed.
  std::size_t newline = lineType == LineType::MultiLineNewline ? std::string_view::npos : utf8.find('\n');
  std::string typed(utf8.substr(0, newline));
  std::string next = Typed(text_, typed);
  if (next != text_) {
    text_ = std::move(next);
    UpdateDisplay();
    onValueChanged.Invoke(text_);
  }
  if (newline != std::string_view::npos) OnSubmit();
}

void InputField::OnSubmit() {
  if (focused_ && lineType != LineType::MultiLineNewline) DeactivateInputField();
}

void InputField::UpdateDisplay() {
  if (Text* shown = textComponent.Get()) {
    // One star per code point, not per byte, so the mask is as long as the text looks to the
    // filter.
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
      shown->text.assign(TextMeasure::CharacterCount(text_), '*');
    else
      shown->text = text_;
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Text that came in through Fields has not been displayed yet; this shows it.
  UpdateDisplay();
}

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("text", text_);
  v("characterLimit", characterLimit);
  v("contentType", contentType);
  v("lineType", lineType);
  v("readOnly", readOnly);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("onValueChanged", onValueChanged.persistentCalls);
  v("onEndEdit", onEndEdit.persistentCalls);
}

ENGINE_REGISTER_TYPE(InputField, "Engine.InputField");

}  // namespace engine
