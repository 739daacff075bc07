#pragma once

#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

/// What a rich text does with text beyond its rectangle.
enum class TextOverflowMode { Overflow, Ellipsis, Truncate };
constexpr EnumMember<TextOverflowMode> kTextOverflowModeMembers[] = {{"Overflow", TextOverflowMode::Overflow},
                                                                     {"Ellipsis", TextOverflowMode::Ellipsis},
                                                                     {"Truncate", TextOverflowMode::Truncate}};
constexpr std::span<const EnumMember<TextOverflowMode>> EnumMembers(TextOverflowMode) {
  return kTextOverflowModeMembers;
}

/// The rich-text renderer: the UI's second text kind, for texts with full markup (tags
/// such as "<b>", "<color=#RRGGBB>", "<size=50%>", inline sprites), word wrapping,
/// automatic sizing and right-to-left display. Its sizes are floats; with
/// `enableAutoSizing` it is drawn at the largest whole size from `fontSizeMin` to
/// `fontSizeMax` that fits its rectangle. Measured by TextMeasure.
class RichText : public Graphic, public ILayoutElement {
 public:
  std::string text;
  /// The font asset's name; empty for the default font asset.
  std::string font;
  /// Font size in canvas units.
  float fontSize = 36;
  /// Extra space between lines in hundredths of the font size (0 = the font's normal line height).
  float lineSpacing = 0;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool enableWordWrapping = true;
  TextOverflowMode overflowMode = TextOverflowMode::Overflow;
  bool enableAutoSizing = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;
  /// The text is laid out right to left.
  bool isRightToLeftText = false;

  /// The size the text is drawn at: the automatic size when on, else `fontSize`.
  float RenderedFontSize() const;

  float preferredWidth() const override;
  float preferredHeight() const override;

  void FillRenderItem(UIRenderItem& item) const override;
  void Fields(FieldVisitor& v) override;

 private:
  TextMeasureSettings MeasureSettings(float size) const;
};

}  // namespace engine
