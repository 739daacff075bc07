/*
 * Fills a pooled text object from a flat parameter list. The base class consumes the placement
 * first and returns how many parameters it used; text, scale and colours are then read from that
 * index on, and the new total is returned, so a caller can tell where unused parameters begin.
 */
#include "gameplay/effects/PoolableGradientNumber.h"

#include <string>

#include "base/collections/CollectionErrors.h"
#include "base/collections/TextForm.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::PoolableGradientNumber, "Zorvo.PoolableGradientNumber");

namespace Zorvo {
namespace {

/// The text form of a shown value.
std::string TextOfParameter(const PoolParameter& parameter, std::size_t index) {
  if (parameter.Is<std::string>()) return parameter.As<std::string>("");
  if (parameter.Is<int>()) return TextOf(parameter.As<int>(""));
  if (parameter.Is<float>()) return TextOf(parameter.As<float>(""));
  if (parameter.Is<bool>()) return TextOf(parameter.As<bool>(""));
  if (parameter.IsNull()) return std::string();
  throw InvalidCastError("activation parameter " + std::to_string(index) + ": expected a number or a text, found " +
                         parameter.KindName());
}

}  // namespace

void PoolableGradientNumber::OnCreate() { textMesh = GetComponentInChildren<engine::TextMesh>(); }

int PoolableGradientNumber::Activate(ActivateParams activateParams) {
  // Checked before the placement, so no parameter is read and the object is not moved.
  if (!textMesh) {
    sceneObject().SetActive(false);
    return 0;
  }
  std::size_t n = static_cast<std::size_t>(PoolableTransform::Activate(activateParams));
  textMesh->text = TextOfParameter(activateParams[n], n);
  if (activateParams.size() <= n + 1) return static_cast<int>(n + 1);
  const float scale = activateParams.Get<float>(n + 1);
  transform().SetLocalScale({scale, scale, scale});
  if (activateParams.size() <= n + 2) return static_cast<int>(n + 2);
  const engine::Color top = activateParams.Get<engine::Color>(n + 2);
  const bool hasBottom = activateParams.size() > n + 3;
  const engine::Color bottom = hasBottom ? activateParams.Get<engine::Color>(n + 3) : top;
  textMesh->colorGradient = engine::VertexGradient{top, top, bottom, bottom};
  // With a placement of 2 parameters, the text is at 2, the scale at 3, the top colour at 4 and
  // the bottom at 5: the result is 6, or 5 without a bottom colour.
  return static_cast<int>(hasBottom ? n + 4 : n + 3);
}

}  // namespace Zorvo
