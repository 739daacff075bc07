/*
 * Works out how much room a text takes, from an installed measure function or else from an
 * estimate that counts characters. BestFitFontSize goes through Measure, so the size it picks
 * follows whichever of the two is in place. The estimate splits the text at newlines, wraps each
 * paragraph in whole characters and turns the counts into canvas units only at the end. The
 * installed function is the only state kept between calls.
 */
#include "engine/ui/TextMeasure.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMarkup.h"

namespace engine {
namespace {

// In UTF-8 each byte after a character's first has the form 10xxxxxx, so counting the other bytes
// counts code points.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// Lines of one paragraph broken at `width` characters' room: word by word, a word wider
/// than a line by characters. Returns the line count and the widest line in characters.
void WrapParagraph(std::string_view paragraph, std::size_t room, std::size_t& lines, std::size_t& widest) {
  std::size_t current = 0;  // characters on the current line
  std::size_t count = 1;
  std::size_t start = 0;
  // Start may equal the size, so an empty paragraph or one ending in a space still gets its last,
  // empty word.
  while (start <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', start);
    std::string_view word =
        paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    std::size_t length = TextMeasure::CharacterCount(word);
    // The extra 1 is the space before the word; the first word on a line has none.
    std::size_t needed = current == 0 ? length : current + 1 + length;
    if (needed <= room) {
      current = needed;
    } else {
      if (current > 0) {
        widest = std::max(widest, current);
        ++count;
        current = 0;
      }
      // Needs a room of at least 1, or the loop would never end. With room 5, "ab abcdefghijkl"
      // first closes the line "ab", then cuts the 12 letters into 5, 5 and 2: four lines, the
      // widest 5.
      while (length > room) {
        widest = std::max(widest, room);
        ++count;
        length -= room;
      }
      current = length;
    }
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  widest = std::max(widest, current);
  lines += count;
}

TextMeasure::MeasureFunction& Installed() {
  // Not reset per world: the window backend installs it for as long as it lives, across worlds.
  static TextMeasure::MeasureFunction measure;
  return measure;
}

}  // namespace

void TextMeasure::SetMeasureFunction(MeasureFunction measure) { Installed() = std::move(measure); }

bool TextMeasure::hasMeasureFunction() { return static_cast<bool>(Installed()); }

Vector2 TextMeasure::Measure(std::string_view text, const TextMeasureSettings& s) {
  if (const MeasureFunction& measure = Installed()) return measure(text, s);
  return Estimate(text, s);
}

std::size_t TextMeasure::CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += !IsContinuationByte(c);
  return n;
}

std::string TextMeasure::StripTags(std::string_view text) { return TextMarkup::Strip(text); }

Vector2 TextMeasure::Estimate(std::string_view text, const TextMeasureSettings& s) {
  std::string stripped;
  if (s.richText) {
    // The view now points into the local string, which therefore has to live until the function
    // returns.
    stripped = StripTags(text);
    text = stripped;
  }
  const float advance = kCharacterAdvance * s.fontSize;
  std::size_t lines = 0;
  std::size_t widest = 0;
  std::size_t room = 0;
  // Font size 14 gives an advance of 7, so a width of 100 holds 14 characters. The small addition
  // keeps a quotient that rounds to just under a whole number from losing a character; a room of 0
  // means no wrapping.
  if (s.wrap && advance > 0) room = std::max<std::size_t>(1, static_cast<std::size_t>(s.wrapWidth / advance + 1e-4f));
  std::size_t start = 0;
  // A newline at the end opens one more empty line: "a\n" counts as two.
  while (start <= text.size()) {
    std::size_t newline = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    if (room > 0) {
      WrapParagraph(paragraph, room, lines, widest);
    } else {
      widest = std::max(widest, CharacterCount(paragraph));
      ++lines;
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  if (text.empty()) lines = 1;
  return {static_cast<float>(widest) * advance, static_cast<float>(lines) * kLineHeight * s.fontSize * s.lineSpacing};
}

TextMeasureSettings TextMeasure::SettingsFor(const RectTransform* rect, float fontSize, float lineSpacing,
                                             bool richText, bool wrap) {
  return {fontSize, lineSpacing, richText, wrap, rect ? rect->rect().width : 0};
}

int TextMeasure::BestFitFontSize(std::string_view text, TextMeasureSettings settings, Vector2 area, int minSize,
                                 int maxSize) {
  settings.wrapWidth = area.x;
  // Going down from the largest size makes the first fit the answer. The smallest size is returned
  // unmeasured, also when the range is empty.
  for (int size = maxSize; size > minSize; --size) {
    settings.fontSize = static_cast<float>(size);
    Vector2 measured = Measure(text, settings);
    // A wrapped text fits in width by construction unless one character is wider than the area.
    bool fitsWidth = measured.x <= area.x + 1e-3f;
    if (fitsWidth && measured.y <= area.y + 1e-3f) return size;
  }
  return minSize;
}

}  // namespace engine
