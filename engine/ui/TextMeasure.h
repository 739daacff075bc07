#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

/// What measuring a text depends on.
struct TextMeasureSettings {
  /// Font size in canvas units.
  float fontSize = 14;
  /// Line height multiplier (1 = the font's normal line height).
  float lineSpacing = 1;
  /// Markup tags ("<b>", "<color=#fff>"; TextMarkup) take no room.
  bool richText = false;
  /// Lines wrap at `wrapWidth` (word by word, a longer word by characters).
  bool wrap = false;
  float wrapWidth = 0;
  /// Every paragraph is laid out right to left (else its first strong character decides).
  bool rightToLeft = false;
  /// The characters are already in drawing order: no bidirectional reordering.
  bool displayOrder = false;
};

/// The measure of text on the UI until a font rasteriser measures glyphs: every
/// character advances kCharacterAdvance × the font size and a line is kLineHeight × the
/// font size × the line spacing high. This is the one place texts are measured; a
/// backend with real fonts replaces it behind the same functions (SetMeasureFunction).
struct TextMeasure {
  /// Measures a text as Measure does, in canvas units.
  using MeasureFunction = std::function<Vector2(std::string_view text, const TextMeasureSettings& settings)>;

  static constexpr float kCharacterAdvance = 0.5f;
  static constexpr float kLineHeight = 1.2f;

  /// Width and height of the text laid out with these settings, in canvas units: the
  /// installed measure function's answer, else the estimate.
  static Vector2 Measure(std::string_view text, const TextMeasureSettings& settings);
  /// The estimate alone, whatever is installed.
  static Vector2 Estimate(std::string_view text, const TextMeasureSettings& settings);
  /// Installs the measure of a font backend (empty: back to the estimate). The installer
  /// removes it before it goes; a new world keeps it.
  static void SetMeasureFunction(MeasureFunction measure);
  static bool hasMeasureFunction();
  /// The largest whole font size from `minSize` to `maxSize` at which the text fits
  /// `area` (wrapping at its width when `settings.wrap`); `minSize` when none fits.
  static int BestFitFontSize(std::string_view text, TextMeasureSettings settings, Vector2 area, int minSize,
                             int maxSize);
  /// The text without the markup tags TextMarkup reads (others stay as text).
  static std::string StripTags(std::string_view text);
  /// The number of characters (UTF-8 code points).
  static std::size_t CharacterCount(std::string_view utf8);
  /// Settings for a text component whose lines wrap (when `wrap`) at its rectangle's
  /// width: `rect` is the component's rect transform, or null.
  static TextMeasureSettings SettingsFor(const RectTransform* rect, float fontSize, float lineSpacing, bool richText,
                                         bool wrap);
};

}  // namespace engine
