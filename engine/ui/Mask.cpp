/*
 * Tells the canvas render list that the tree changed when the mask is switched, and exposes its
 * one setting as data.
 */
#include "engine/ui/Mask.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasRenderList.h"

namespace engine {

void Mask::OnEnable() { CanvasRenderList::NoteTreeChange(); }
void Mask::OnDisable() { CanvasRenderList::NoteTreeChange(); }

void Mask::Fields(FieldVisitor& v) { v("showMaskGraphic", showMaskGraphic); }

ENGINE_REGISTER_TYPE(Mask, "Engine.Mask");

}  // namespace engine
