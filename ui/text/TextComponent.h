#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

class Regex;

/// The one text API of the UI: it writes the rich-text renderer on its object when there
/// is one, else the engine's plain text. With `identifyRtl`, a right-to-left text written
/// to the plain text is turned into display order and the plain text is told so, so it is
/// drawn as given (the rich-text renderer is only told the text is right to left). The renderers are found at creation,
/// or at the first use before it. An object with neither renderer is a layout error: it is logged once, reads give
/// defaults and writes are dropped.
class TextComponent : public ZorvoUIBehaviour {
 public:
  /// One character from U+0591 to U+07FF (Hebrew, Arabic, Syriac, Thaana, N'Ko).
  static const Regex& RTL_REGEX();

  /// Convert right-to-left text when the text is set.
  bool identifyRtl = false;
  engine::Ref<engine::RichText> textMesh;
  engine::Ref<engine::Text> textComponent;

  /// The text shown.
  std::string Text();
  /// Sets the text (through the right-to-left conversion when `identifyRtl`).
  void SetText(const std::string& text);
  /// The text's colour.
  engine::Color Color();
  /// Sets the text's colour.
  void SetColor(engine::Color color);
  /// The plain text's font; empty with the rich-text renderer.
  std::string Font();
  /// Sets the plain text's font; nothing with the rich-text renderer.
  void SetFont(const std::string& font);
  /// The font size (the rich-text size truncated towards zero).
  int FontSize();
  /// Sets the font size.
  void SetFontSize(int size);
  /// The line spacing.
  float LineSpacing();
  /// Sets the line spacing.
  void SetLineSpacing(float spacing);
  /// Auto-sizing (rich text) or resize-for-best-fit (plain text).
  bool BestFit();
  /// Switches auto-sizing or best fit.
  void SetBestFit(bool on);
  /// The largest auto size (the rich-text value truncated towards zero).
  int BestFitMaxSize();
  /// Sets the largest auto size.
  void SetBestFitMaxSize(int size);

  /// True when any character of the text is right to left; false for empty text.
  static bool IsRTL(const std::string& text);
  /// The text in display order, paragraph by paragraph, each line of at most about
  /// `characterLimitPerLine` UTF-16 units reversed (every word followed by a blank first).
  static std::string ReverseParagraph(const std::string& text, int characterLimitPerLine);

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::string ConvertToRTLIfNeeded(const std::string& text);
  /// Finds the renderers when neither has been found; false when the object has none.
  bool Resolve();
  bool reportedMissing_ = false;
};

}  // namespace Zorvo
