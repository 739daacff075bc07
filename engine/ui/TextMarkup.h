#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// One stretch of a text drawn in one style: its characters (UTF-8, newlines kept), bold
/// and italic, its font size in the text's own units and the colour its glyphs are tinted
/// with (white when no colour tag applies; the component's colour multiplies it).
struct StyledRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  float size = 0;
  Color color = Color::white();
  bool operator==(const StyledRun&) const = default;
};

/// The rich-text markup of the UI's texts, read in one place. Tags: "<b>", "<i>",
/// "<size=N>" (N in the text's units, "N%" of the size outside it, "+N" or "-N" more or
/// less than it), "<color=#RRGGBB>", "#RRGGBBAA", "#RGB", "#RGBA" or a colour's name
/// (quotes around the value allowed), each closed by its "</...>"; names are read without
/// regard to case. Tags nest; a closing tag ends the innermost open tag of its kind. An
/// unknown or malformed tag, or a closing tag with nothing of its kind open, is text as
/// written; a tag left open runs to the end of the text.
class TextMarkup {
 public:
  /// The styled runs of `text` at base size `size` (one plain run without `richText`; never none).
  static std::vector<StyledRun> Parse(std::string_view text, float size, bool richText = true);
  /// The characters the text shows: its runs' texts joined.
  static std::string Strip(std::string_view text);
  /// The colour a "<color=...>" value names ("#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA", "red"...), if any.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
