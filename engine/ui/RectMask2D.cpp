/*
 * Reports a tree change to the canvas render list when the mask is switched; it has no data
 * fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasRenderList.h"

namespace engine {

void RectMask2D::OnEnable() { CanvasRenderList::NoteTreeChange(); }
void RectMask2D::OnDisable() { CanvasRenderList::NoteTreeChange(); }

void RectMask2D::Fields(FieldVisitor&) {}

ENGINE_REGISTER_TYPE(RectMask2D, "Engine.RectMask2D");

}  // namespace engine
