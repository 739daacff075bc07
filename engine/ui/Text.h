#pragma once

#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

/// What a text does with lines wider than its rectangle.
enum class HorizontalWrapMode { Wrap, Overflow };
/// What a text does with lines below its rectangle.
enum class VerticalWrapMode { Truncate, Overflow };
constexpr EnumMember<HorizontalWrapMode> kHorizontalWrapModeMembers[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                         {"Overflow", HorizontalWrapMode::Overflow}};
constexpr std::span<const EnumMember<HorizontalWrapMode>> EnumMembers(HorizontalWrapMode) {
  return kHorizontalWrapModeMembers;
}
constexpr EnumMember<VerticalWrapMode> kVerticalWrapModeMembers[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                                     {"Overflow", VerticalWrapMode::Overflow}};
constexpr std::span<const EnumMember<VerticalWrapMode>> EnumMembers(VerticalWrapMode) {
  return kVerticalWrapModeMembers;
}

/// The engine's plain UI text: a text in one font, size and colour, aligned in its
/// rectangle, with the simple markup tags when `supportRichText` (bold, italic, colour,
/// size). With `resizeTextForBestFit` it is drawn at the largest size from
/// `resizeTextMinSize` to `resizeTextMaxSize` that fits its rectangle. Its preferred size
/// for layouts is measured by TextMeasure.
class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  /// The font's name; empty for the default font.
  std::string font;
  /// Font size in canvas units.
  int fontSize = 14;
  /// Line height multiplier.
  float lineSpacing = 1;
  bool supportRichText = true;
  /// The characters are already in the order they are drawn, left to right (a right-to-left
  /// text turned around by hand): no bidirectional reordering or right-to-left shaping.
  bool displayOrder = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  /// The size the text is drawn at: the best fit when on, else `fontSize`.
  int fontSizeUsedForBestFit() const;
  /// The measure settings at a font size.
  TextMeasureSettings MeasureSettings(float size) const;

  float preferredWidth() const override;
  float preferredHeight() const override;

  void FillRenderItem(UIRenderItem& item) const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
