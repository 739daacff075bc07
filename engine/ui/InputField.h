#pragma once

#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

/// A text the player types into. A click while interactable gives it focus (it becomes
/// the EventSystem's selected object); typed text (TextInput) then goes into it, checked
/// against `contentType` and cut at `characterLimit` characters. Every change raises
/// `onValueChanged` with the new text; losing focus (a press elsewhere, the submit key
/// on a single line, DeactivateInputField) raises `onEndEdit`. It shows its text in
/// `textComponent` (masked for passwords and pins) and shows `placeholder` while empty.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
 public:
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
  };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  /// The most characters (UTF-8 code points) the text holds; 0 for no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  /// The text as typed (UTF-8).
  const std::string& text() const { return text_; }
  /// Sets the text (checked and cut as typing would be); raises onValueChanged when it changed.
  void SetText(const std::string& text);
  /// Sets the text without raising onValueChanged.
  void SetTextWithoutNotify(const std::string& text);
  /// True while it has focus.
  bool isFocused() const { return focused_; }
  /// Takes focus (selects it in the EventSystem).
  void ActivateInputField();
  /// Gives up focus; raises onEndEdit.
  void DeactivateInputField();
  /// The text `typed` (UTF-8) would leave: each character checked against the content
  /// type, the whole cut at the character limit; "\b" removes the last character.
  std::string Typed(const std::string& current, std::string_view typed) const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnSubmit() override;
  void OnEnable() override;
  void Fields(FieldVisitor& v) override;

 private:
  bool Accepts(const std::string& current, char32_t c) const;
  void UpdateDisplay();

  std::string text_;
  bool focused_ = false;
};

constexpr EnumMember<InputField::ContentType> kContentTypeMembers[] = {
    {"Standard", InputField::ContentType::Standard},
    {"Autocorrected", InputField::ContentType::Autocorrected},
    {"IntegerNumber", InputField::ContentType::IntegerNumber},
    {"DecimalNumber", InputField::ContentType::DecimalNumber},
    {"Alphanumeric", InputField::ContentType::Alphanumeric},
    {"Name", InputField::ContentType::Name},
    {"EmailAddress", InputField::ContentType::EmailAddress},
    {"Password", InputField::ContentType::Password},
    {"Pin", InputField::ContentType::Pin}};
constexpr std::span<const EnumMember<InputField::ContentType>> EnumMembers(InputField::ContentType) {
  return kContentTypeMembers;
}
constexpr EnumMember<InputField::LineType> kLineTypeMembers[] = {
    {"SingleLine", InputField::LineType::SingleLine},
    {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
    {"MultiLineNewline", InputField::LineType::MultiLineNewline}};
constexpr std::span<const EnumMember<InputField::LineType>> EnumMembers(InputField::LineType) {
  return kLineTypeMembers;
}

}  // namespace engine
