/*
 * Gives UI code one set of text reads and writes over two renderers, sending each call to the rich
 * text when it was found and to the plain text otherwise. The accessors go through Resolve first,
 * so a call made before OnCreate still finds its renderer, and a missing one yields a default or
 * drops the write. SetText can also detect the text's direction, after which the plain text
 * receives characters already reversed and the rich text the original characters plus a flag.
 */
#include "ui/text/TextComponent.h"

#include <climits>

#include "base/text/Regex.h"
#include "base/text/TextEncoding.h"
#include "base/text/ZorvoExtensions.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

namespace {

// Empty pieces are kept: "a  b" split at a blank gives "a", "" and "b", and an empty text gives
// one empty piece. ReverseParagraph relies on this to keep empty lines and runs of blanks.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

const Regex& TextComponent::RTL_REGEX() {
  static const Regex regex("[\\x{0591}-\\x{07FF}]");
  return regex;
}

// The plain text is looked up only when there is no rich text, so on an object with both the rich
// text wins.
void TextComponent::OnCreate() {
  textMesh = GetComponent<engine::RichText>();
  if (!textMesh) textComponent = GetComponent<engine::Text>();
}

// The lookup is repeated on each call while both references are empty, so a renderer added later
// is still picked up; reportedMissing_ silences just the log.
bool TextComponent::Resolve() {
  if (textMesh || textComponent) return true;
  OnCreate();
  if (textMesh || textComponent) return true;
  if (!reportedMissing_) {
    reportedMissing_ = true;
    engine::Log::Error("\"" + sceneObject().Path() +
                       "\": Zorvo.TextComponent needs an Engine.RichText or an Engine.Text on the same object");
  }
  return false;
}

bool TextComponent::IsRTL(const std::string& text) { return !text.empty() && !RTL_REGEX().Matches(text).empty(); }

// With "ab cd" and a limit of 3, "ab " is full when "cd" arrives, so the result is " ba", a line
// break, then " dc". The blank added after each word therefore leads its reversed line. A negative
// limit counts as 0.
std::string TextComponent::ReverseParagraph(const std::string& text, int characterLimitPerLine) {
  const std::size_t limit = static_cast<std::size_t>(std::max(0, characterLimitPerLine));
  std::string result;
  const std::vector<std::string> paragraphs = Split(text, '\n');
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    std::string line;
    for (const std::string& word : Split(paragraphs[p], ' ')) {
      // The length is tested before the word is added, so words stay whole and a line can run past
      // the limit by its last word.
      if (TextEncoding::Utf16Length(line) >= limit) {
        result += ZorvoExtensions::Reverse(line) + "\n";
        line.clear();
      }
      line += word + " ";
    }
    result += ZorvoExtensions::Reverse(line);
    if (p + 1 < paragraphs.size()) result += "\n";
  }
  return result;
}

// Empty text returns early and leaves the renderer's direction flag as the previous text set it.
// INT_MAX keeps each paragraph on one line, so the text's own line breaks are the only ones.
std::string TextComponent::ConvertToRTLIfNeeded(const std::string& text) {
  if (text.empty()) return std::string();
  const bool rtl = IsRTL(text);
  if (textMesh) {
    textMesh->isRightToLeftText = rtl;
    return text;
  }
  // The plain text is turned into the order it is drawn in, so the renderer is told not
  // to reorder it again.
  if (textComponent) textComponent->displayOrder = rtl;
  return rtl ? ReverseParagraph(text, INT_MAX) : text;
}

// Returns what the renderer holds, which for a converted right-to-left plain text is the reversed
// form, not the string given to SetText.
std::string TextComponent::Text() {
  if (!Resolve()) return {};
  return textMesh ? textMesh->text : textComponent->text;
}

void TextComponent::SetText(const std::string& text) {
  if (!Resolve()) return;
  const std::string shown = identifyRtl ? ConvertToRTLIfNeeded(text) : text;
  if (textMesh)
    textMesh->text = shown;
  else
    textComponent->text = shown;
}

engine::Color TextComponent::Color() {
  if (!Resolve()) return engine::Color::white();
  return textMesh ? textMesh->color : textComponent->color;
}

void TextComponent::SetColor(engine::Color color) {
  if (!Resolve()) return;
  if (textMesh)
    textMesh->color = color;
  else
    textComponent->color = color;
}

std::string TextComponent::Font() {
  if (!Resolve() || textMesh) return {};
  return textComponent->font;
}

void TextComponent::SetFont(const std::string& font) {
  if (Resolve() && !textMesh) textComponent->font = font;
}

int TextComponent::FontSize() {
  if (!Resolve()) return 0;
  return textMesh ? static_cast<int>(textMesh->fontSize) : textComponent->fontSize;
}

void TextComponent::SetFontSize(int size) {
  if (!Resolve()) return;
  if (textMesh)
    textMesh->fontSize = static_cast<float>(size);
  else
    textComponent->fontSize = size;
}

float TextComponent::LineSpacing() {
  if (!Resolve()) return 0;
  return textMesh ? textMesh->lineSpacing : textComponent->lineSpacing;
}

void TextComponent::SetLineSpacing(float spacing) {
  if (!Resolve()) return;
  if (textMesh)
    textMesh->lineSpacing = spacing;
  else
    textComponent->lineSpacing = spacing;
}

bool TextComponent::BestFit() {
  if (!Resolve()) return false;
  return textMesh ? textMesh->enableAutoSizing : textComponent->resizeTextForBestFit;
}

void TextComponent::SetBestFit(bool on) {
  if (!Resolve()) return;
  if (textMesh)
    textMesh->enableAutoSizing = on;
  else
    textComponent->resizeTextForBestFit = on;
}

int TextComponent::BestFitMaxSize() {
  if (!Resolve()) return 0;
  return textMesh ? static_cast<int>(textMesh->fontSizeMax) : textComponent->resizeTextMaxSize;
}

void TextComponent::SetBestFitMaxSize(int size) {
  if (!Resolve()) return;
  if (textMesh)
    textMesh->fontSizeMax = static_cast<float>(size);
  else
    textComponent->resizeTextMaxSize = size;
}

void TextComponent::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("identifyRtl", identifyRtl);
}

ENGINE_REGISTER_TYPE(TextComponent, "Zorvo.TextComponent");

}  // namespace Zorvo
