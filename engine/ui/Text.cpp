/*
 * Measures a text element for the layout and fills its render item for the canvas. Every
 * measurement starts from MeasureSettings, and FillRenderItem passes on the same spacing, wrapping
 * and markup choices, so text is drawn as it was measured. Best fit affects only the drawn size;
 * the preferred sizes use `fontSize`.
 */
#include "engine/ui/Text.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

TextMeasureSettings Text::MeasureSettings(float size) const {
  TextMeasureSettings settings = TextMeasure::SettingsFor(rectTransform(), size, lineSpacing, supportRichText,
                                                          horizontalOverflow == HorizontalWrapMode::Wrap);
  // The render item receives the same displayOrder, so measuring and drawing must both be given
  // it.
  settings.displayOrder = displayOrder;
  return settings;
}

int Text::fontSizeUsedForBestFit() const {
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rect = rectTransform();
  // Without a rectangle there is nothing to fit into, so the set size stands.
  if (!rect) return fontSize;
  Rect r = rect->rect();
  // The limits are passed as they are, since sizes here are already whole numbers.
  return TextMeasure::BestFitFontSize(text, MeasureSettings(static_cast<float>(fontSize)), {r.width, r.height},
                                      resizeTextMinSize, resizeTextMaxSize);
}

float Text::preferredWidth() const {
  TextMeasureSettings s = MeasureSettings(static_cast<float>(fontSize));
  // Gives the width the text wants when unwrapped, whatever the overflow mode.
  s.wrap = false;
  return TextMeasure::Measure(text, s).x;
}

float Text::preferredHeight() const {
  // Wrapping follows the overflow mode here, so the height of wrapped text depends on the width
  // the rectangle has now.
  return TextMeasure::Measure(text, MeasureSettings(static_cast<float>(fontSize))).y;
}

void Text::FillRenderItem(UIRenderItem& item) const {
  item.kind = UIRenderItem::Kind::Text;
  item.text = text;
  item.font = font;
  // The rectangle is read when the item is filled, so a resized element gets a newly fitted size.
  item.fontSize = static_cast<float>(fontSizeUsedForBestFit());
  item.lineSpacing = lineSpacing;
  item.alignment = alignment;
  item.richText = supportRichText;
  item.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  item.displayOrder = displayOrder;
}

void Text::Fields(FieldVisitor& v) {
  // The base class's fields come first, then those of the text.
  Graphic::Fields(v);
  v("text", text);
  v("font", font);
  v("fontSize", fontSize);
  v("lineSpacing", lineSpacing);
  v("supportRichText", supportRichText);
  v("alignment", alignment);
  v("horizontalOverflow", horizontalOverflow);
  v("verticalOverflow", verticalOverflow);
  v("resizeTextForBestFit", resizeTextForBestFit);
  v("resizeTextMinSize", resizeTextMinSize);
  v("resizeTextMaxSize", resizeTextMaxSize);
}

ENGINE_REGISTER_TYPE(Text, "Engine.Text");

}  // namespace engine
