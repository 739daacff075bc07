#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

/// Moves the game camera while its menu is shown: each plain draw of its screen sends
/// MoveCameraToScreenPercentMessage with `targetScreenPercent`; the camera goes back to
/// its default (MoveCameraToDefaultMessage) when the object is disabled and, with
/// `MoveBackOnMoveOut`, when its menu starts moving out.
class MoveCameraWhenInMenu : public UIView {
 public:
  engine::Vector2 targetScreenPercent{0.5f, 0.5f};
  bool MoveBackOnMoveOut = false;
  /// The root UI it belongs to, taken at creation.
  std::string menu;

  void Draw(const Message* message) override;

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override { moveBack_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription moveBack_;
};

}  // namespace Zorvo
