#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// The engine button with its pressed state exposed.
class HoldableButton : public engine::Button {
 public:
  /// Active, a pointer went down on it and is still over it.
  bool IsBeingPressed() const { return IsPressed(); }
};

/// Shows one of two sprites on its image; the untoggled one is the layout's, taken at creation.
class VisualToggle : public ZorvoBehaviour {
 public:
  std::string toggledImage;
  std::string untoggledImage;
  engine::Ref<engine::Image> imageComponent;

  /// Shows the toggled sprite when true, the untoggled one when false.
  void Toggle(bool toggle);

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Hides its target when it is shown, else draws it (forced when `forceDraw`), so its show
/// conditions decide.
class ToggleVisibilityButton : public OrderedClicksButton {
 public:
  engine::Ref<engine::SceneObject> objectToToggle;
  bool forceDraw = true;

  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays a particle system, with its children, on each click.
class ParticleEffectButton : public NormalButton {
 public:
  engine::Ref<engine::ParticleSystem> particleEffect;

  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Acts after a number of clicks: the count restarts when enabled and before every menu
/// move-in; each click from the last one on activates again until the next restart.
class ActivateByClickCountButton : public SimpleButton {
 public:
  int clicksNeeded = 0;
  bool hideAfterActivated = false;
  int clicksLeft = 0;

  /// What the clicks activate.
  virtual void OnActivated() = 0;

  void OnClick() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription moveInSubscription_;
};

/// A larger or separate hit area for a button: while enabled, a click of `hitArea` clicks
/// the engine button on this object (its listeners, whether or not it is interactable).
class DetachedHitArea : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Button> hitArea;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::Ref<engine::Button> myButton;

 private:
  engine::Subscription hitListener_;
};

/// Raises OnInputCaptured for every pointer click on its element.
class InputCapture : public ZorvoBehaviour, public engine::IPointerClickHandler {
 public:
  /// The click's pointer data (transient: copy what is needed).
  engine::Event<engine::PointerEventData&> OnInputCaptured;

  void OnPointerClick(engine::PointerEventData& eventData) override;
};

/// A send button enabled by the length of a text input (bound by layout data to the
/// input's change as "UpdateButtonStatus").
class InputFieldSubmitButton : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Button> sendButton;
  /// Characters (UTF-16 units, as the input measures) the text needs.
  int minimumInputLength = 1;
  engine::Ref<engine::Image> sendButtonImage;
  std::string disabledSprite;
  engine::Ref<engine::SceneObject> disabledButton;
  std::string activeSprite;

  /// Enables the send button when the text is long enough, else disables it.
  void UpdateButtonStatus(const std::string& inputText);

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
