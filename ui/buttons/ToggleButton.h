#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// An on/off button drawn with one of two sprites: the on sprite is the one its image shows
/// in the layout (taken at creation), the off sprite is layout data. A click toggles and
/// shows the sprite of the new state; each draw shows the sprite of the present state.
/// Subclasses say what is toggled (sound, music, vibration...).
class ToggleButton : public NormalDrawableButton {
 public:
  std::string offImage;
  std::string onImage;
  engine::Ref<engine::Image> imageComponent;

  /// The present state.
  virtual bool IsOn() const = 0;
  /// Changes the state.
  virtual void Toggle() = 0;

  void OnCreate() override;
  bool OnDraw() override;
  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ShowSprite();
};

}  // namespace Zorvo
