#pragma once

#include <string>
#include <utility>

#include "core/messages/IMessageGenerator.h"
#include "engine/core/SceneObject.h"

namespace Zorvo {

/// Base of the UI messages that name a root UI (a layout of the "Menus" folder).
class UIMessageBase : public Message {
 public:
  /// Names the root UI.
  explicit UIMessageBase(std::string name) : uiName(std::move(name)) {}
  /// Names the root UI by its template's scene-object name.
  explicit UIMessageBase(const engine::SceneObject& templateObject) : uiName(templateObject.name()) {}
  /// The root UI's name.
  const std::string& UIName() const { return uiName; }

 protected:
  std::string uiName;
};

/// A root UI has been drawn by a plain refresh; sent on the global hub.
class RootUIShownMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
  /// "RootUIShownMessage(<name>)".
  std::string ToString() const { return "RootUIShownMessage(" + uiName + ")"; }
};

/// A root UI or a popup has been hidden; sent on the global hub.
class RootUIHiddenMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
  /// "RootUIHiddenMessage(<name>)".
  std::string ToString() const { return "RootUIHiddenMessage(" + uiName + ")"; }
};

/// Asks the controllers that receive it to refresh; one shared instance.
class UIRefreshMessage final : public SharedInstanceMessage<UIRefreshMessage> {};
/// The one-time initialisation of a freshly loaded root UI; one shared instance.
class UIOneTimeInitializationMessage final : public SharedInstanceMessage<UIOneTimeInitializationMessage> {};

}  // namespace Zorvo
