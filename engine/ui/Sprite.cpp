/*
 * Names the keys under which a sprite and its nested border are read from sheet data, so renaming
 * one breaks existing sheets.
 */
#include "engine/ui/Sprite.h"

#include "engine/data/Fields.h"

namespace engine {

void SpriteBorder::Fields(FieldVisitor& v) {
  v("left", left);
  v("bottom", bottom);
  v("right", right);
  v("top", top);
}

void Sprite::Fields(FieldVisitor& v) {
  v("name", name);
  v("texture", texture);
  v("x", x);
  v("y", y);
  v("size", size);
  v("pivot", pivot);
  v("pixelsPerUnit", pixelsPerUnit);
  v("border", border);
}

}  // namespace engine
