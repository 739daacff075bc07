/*
 * Finds the sibling mesh filter and renderer in OnCreate and gives derived builders access to the
 * mesh and the material. Absence is handled in two ways: a missing filter yields a null mesh or an
 * empty vertex list, while a missing renderer throws.
 */
#include "gameplay/meshes/EditableMeshBase.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::EditableMeshBase, "Zorvo.EditableMeshBase");

namespace Zorvo {

void EditableMeshBase::OnCreate() {
  meshFilter = GetComponent<engine::MeshFilter>();
  meshRenderer = GetComponent<engine::MeshRenderer>();
}

engine::Mesh* EditableMeshBase::mesh() const {
  engine::MeshFilter* filter = meshFilter.Get();
  // Points at the filter's own mesh, not a copy, so writes through it change what is drawn.
  return filter ? &filter->mesh : nullptr;
}

engine::Material& EditableMeshBase::SharedMaterial() const {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) throw std::logic_error(sceneObject().name() + " has no mesh renderer to hold a material");
  return renderer->sharedMaterial();
}

void EditableMeshBase::SetSharedMaterial(engine::Material material) {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) throw std::logic_error(sceneObject().name() + " has no mesh renderer to hold a material");
  renderer->SetSharedMaterial(std::move(material));
}

std::vector<engine::Vector3> EditableMeshBase::Vertices() const {
  const engine::Mesh* m = mesh();
  return m ? m->vertices() : std::vector<engine::Vector3>{};
}

}  // namespace Zorvo
