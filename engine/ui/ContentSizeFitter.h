#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

/// Sizes its own rectangle to the minimum or preferred size of its object's layout
/// elements (a text, a layout group), axis by axis, keeping its anchors.
class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Fit(int axis, FitMode mode);
};

constexpr EnumMember<ContentSizeFitter::FitMode> kFitModeMembers[] = {
    {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
    {"MinSize", ContentSizeFitter::FitMode::MinSize},
    {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
constexpr std::span<const EnumMember<ContentSizeFitter::FitMode>> EnumMembers(ContentSizeFitter::FitMode) {
  return kFitModeMembers;
}

}  // namespace engine
