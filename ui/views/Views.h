#pragma once

#include <string>

#include "core/state/GameState.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/mvc/UIView.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class FillProgressBarBase;
class NotificationsPermissionController;
class TextComponent;

// Views that write one value of a model into one engine component at each draw. A model
// field names an object implementing the view's model interface (anything else is a load
// error of the layout); an unset model or target fails the draw with a clear error.

/// Writes a model's text into a TextComponent (the first on its object or below when
/// unset); the language changing redraws it.
class TextView : public UIView, public IUIMessagesSubscriber {
 public:
  engine::Ref<TextComponent> text;
  engine::Ref<ITextModel> textModel;
  int textIndex = 0;

  /// The text component written.
  engine::Ref<TextComponent> AssociatedText() const { return text; }

  void OnCreate() override;
  void Draw(const Message* message) override;
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController&) override {}
  void Fields(engine::FieldVisitor& v) override;
};

/// Writes a model's sprite into an image (the first on its object or below when unset).
class ImageView : public UIView {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<ISpriteModel> spriteModel;
  int spriteIndex = 0;

  void OnCreate() override;
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Writes a model's colour into a graphic (the first on its object or below when unset).
class ColorView : public UIView {
 public:
  engine::Ref<engine::Graphic> graphic;
  engine::Ref<IColorModel> colorModel;
  int colorIndex = 0;

  void OnCreate() override;
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shows a model's fraction on a filling progress bar.
class ProgressBarView : public UIView {
 public:
  engine::Ref<FillProgressBarBase> progressBar;
  engine::Ref<IProgressModel> progressModel;
  int progressIndex = 0;

  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Writes a model's text into an input field when it is empty or after the view's object
/// was re-enabled; what the player typed stays across other draws.
class InputTextView : public UIView {
 public:
  engine::Ref<engine::InputField> input;
  engine::Ref<ITextModel> textModel;
  int textIndex = 0;
  bool autoActivateInput = true;
  bool shouldActivateInput = true;
  bool shouldResetText = true;

  /// The input field's current text.
  std::string Text() const;
  /// Sets the input field's text.
  void SetText(const std::string& text);

  void Draw(const Message* message) override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Applies the switched-on placement values to a rect transform: at the first draw only
/// with `setOnce`, else at every draw; a UIMovable there then takes the new placement.
class RectTransformView : public UIView {
 public:
  engine::Ref<engine::RectTransform> referencedTransform;
  bool setAnchoredPosition = false;
  engine::Vector2 anchoredPosition{};
  bool setAnchorMin = false;
  engine::Vector2 anchorMin{};
  bool setAnchorMax = false;
  engine::Vector2 anchorMax{};
  bool setOffsetMin = false;
  engine::Vector2 offsetMin{};
  bool setOffsetMax = false;
  engine::Vector2 offsetMax{};
  bool setPivot = false;
  engine::Vector2 pivot{};
  bool setSize = false;
  engine::Vector2 size{};
  bool setOnce = true;
  bool shouldSet = true;

  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Refreshes its controller every `secondsBetweenRefresh` seconds of game time while its
/// object is active; each draw pushes the next refresh back a full interval.
class TickingUIRefresher : public UIView {
 public:
  float secondsBetweenRefresh = 1;
  /// Game time of the next refresh.
  float nextRefresh = 0;

  void Draw(const Message* message) override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Asks for the notifications permission at each draw.
class RequestNotificationsPermissionOnDraw : public UIView {
 public:
  GameState::NotificationsRequestPlacement placement = GameState::NotificationsRequestPlacement::TimedGift;
  /// Found through the service registry at creation.
  engine::Ref<NotificationsPermissionController> notificationsPermissionController;

  void OnCreate() override;
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
