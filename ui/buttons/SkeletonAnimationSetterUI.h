#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// Plays the skeletal animation a menu parameter names (once, on track 0) on the
/// single-skeleton player of its object, when the menu is initialised with it.
class SkeletonAnimationSetterUI : public ZorvoBehaviour, public IUIScript {
 public:
  std::string animationParameterName;

  void Init(const MenuParametersRef& parameters) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
