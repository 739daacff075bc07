/*
 * Lists the data fields of a text and of its corner gradient, the inherited renderer fields first,
 * and registers the text type as "Engine.TextMesh".
 */
#include "engine/render/TextMesh.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void VertexGradient::Fields(FieldVisitor& v) {
  v("topLeft", topLeft);
  v("topRight", topRight);
  v("bottomLeft", bottomLeft);
  v("bottomRight", bottomRight);
}

void TextMesh::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("text", text);
  v("color", color);
  v("fontSize", fontSize);
  v("colorGradient", colorGradient);
}

ENGINE_REGISTER_TYPE(TextMesh, "Engine.TextMesh");

}  // namespace engine
