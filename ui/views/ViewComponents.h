#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

class TimerText;

/// Its draw replaces the chosen coordinates of its own anchored position, even when the
/// base draw declines (whose answer it returns).
class SetRectPositionOnDraw : public DrawableBase {
 public:
  bool setX = false;
  float x = 0;
  bool setY = false;
  float y = 0;

  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// While enabled, the timeout of the TimerText on its object runs the draw pass on
/// `objectToRedraw`.
class RedrawObjectOnTimeout : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> objectToRedraw;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { timeout_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<TimerText> timer;
  engine::Subscription timeout_;
};

/// Draws a view with a plain draw every frame while its object is active.
class ForceDrawOnUpdate : public engine::Component {
 public:
  engine::Ref<IUIView> uiViewToDraw;

  void OnCreate() override { uiView = uiViewToDraw; }
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<IUIView> uiView;
};

/// Activates every object of `releaseObjects` once, at creation; `debugObjects` is unused.
class ReleaseActivator : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> releaseObjects;
  std::vector<engine::Ref<engine::SceneObject>> debugObjects;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
