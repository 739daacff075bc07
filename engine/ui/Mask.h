#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the graphics below it to its object's graphic (by that graphic's rectangle,
/// axis-aligned), for drawing and for the pointer. With `showMaskGraphic` off the mask's
/// own graphic is not drawn but can still be hit.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  /// Turning on or off (with its object) reaches the canvas render list.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
