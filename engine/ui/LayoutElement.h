#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

/// Overrides the sizes a layout group reads for its object (negative values, the
/// defaults, leave the other elements' opinions in place), or takes the object out of
/// its group's layout. Sizes in canvas units.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  // The group leaves this object where it is and gives it no room while ignoreLayout();
  // the setters change what the getters (the layout-element sizes) answer.
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { Set(ignoreLayout_, ignore); }
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int priority) { Set(layoutPriority_, priority); }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  /// Stores a value; a change reaches the layout it takes part in.
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  /// Marks the layout this element takes part in for the next pass.
  void Changed();

  bool ignoreLayout_ = false;
  float minWidth_ = -1;
  float minHeight_ = -1;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  float flexibleWidth_ = -1;
  float flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace engine
