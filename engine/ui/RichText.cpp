/*
 * Turns a block of marked-up text into measurements for the layout and a render item for the
 * canvas. The preferred sizes and the automatic font size are all measured with the settings
 * MeasureSettings builds, so they agree on spacing, wrapping and direction. FillRenderItem copies
 * the same fields, with the size RenderedFontSize picks.
 */
#include "engine/ui/RichText.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

TextMeasureSettings RichText::MeasureSettings(float size) const {
  // The spacing field is in hundredths but the measurer takes a multiplier: 0 gives 1, 50 gives
  // 1.5.
  TextMeasureSettings s =
      TextMeasure::SettingsFor(rectTransform(), size, 1 + lineSpacing / 100, richText, enableWordWrapping);
  s.rightToLeft = isRightToLeftText;
  return s;
}

float RichText::RenderedFontSize() const {
  RectTransform* rect = rectTransform();
  if (!enableAutoSizing || !rect) return fontSize;
  Rect r = rect->rect();
  // Best fit tries whole sizes, so the limits round inwards: 18.5 to 40.7 becomes 19 to 40.
  return static_cast<float>(TextMeasure::BestFitFontSize(text, MeasureSettings(fontSize), {r.width, r.height},
                                                         static_cast<int>(std::ceil(fontSizeMin)),
                                                         static_cast<int>(std::floor(fontSizeMax))));
}

float RichText::preferredWidth() const {
  TextMeasureSettings s = MeasureSettings(fontSize);
  // With wrapping on, the result would depend on the width the layout is still deciding.
  s.wrap = false;
  return TextMeasure::Measure(text, s).x;
}

float RichText::preferredHeight() const { return TextMeasure::Measure(text, MeasureSettings(fontSize)).y; }

void RichText::FillRenderItem(UIRenderItem& item) const {
  item.kind = UIRenderItem::Kind::RichText;
  item.text = text;
  item.font = font;
  item.fontSize = RenderedFontSize();
  // Must match the conversion in MeasureSettings, or drawn lines drift from measured ones.
  item.lineSpacing = 1 + lineSpacing / 100;
  item.alignment = alignment;
  item.richText = richText;
  item.wrap = enableWordWrapping;
  item.rightToLeft = isRightToLeftText;
}

void RichText::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text);
  v("font", font);
  v("fontSize", fontSize);
  v("lineSpacing", lineSpacing);
  v("richText", richText);
  v("alignment", alignment);
  v("enableWordWrapping", enableWordWrapping);
  v("overflowMode", overflowMode);
  v("enableAutoSizing", enableAutoSizing);
  v("fontSizeMin", fontSizeMin);
  v("fontSizeMax", fontSizeMax);
  v("isRightToLeftText", isRightToLeftText);
}

ENGINE_REGISTER_TYPE(RichText, "Engine.RichText");

}  // namespace engine
