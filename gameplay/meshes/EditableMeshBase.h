#pragma once

#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace Zorvo {

/// Base of the components that build their object's mesh at run time: they write the
/// mesh of the sibling mesh filter, which the sibling mesh renderer draws. Both are
/// taken when created; without a filter there is no mesh and the builders do nothing.
class EditableMeshBase : public ZorvoBehaviour {
 public:
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  /// Takes the sibling mesh filter and renderer.
  void OnCreate() override;
  /// Runs once after every component is created; empty here.
  void OnStart() override {}

  /// The mesh of the sibling filter, or null without one (valid during the call).
  engine::Mesh* mesh() const;
  /// The renderer's material (created white on first use); std::logic_error without a renderer.
  engine::Material& SharedMaterial() const;
  /// Replaces the renderer's material; std::logic_error without a renderer.
  void SetSharedMaterial(engine::Material material);
  /// The mesh's vertices (none without a mesh).
  std::vector<engine::Vector3> Vertices() const;
};

}  // namespace Zorvo
