#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "core/messages/MessagesHub.h"
#include "core/models/IModel.h"
#include "ui/mvc/UIParameters.h"

namespace Zorvo {

/// The model of a root UI: values by key, filled from the parameters of show requests.
/// Entries of earlier requests stay unless a later one sets the same key.
class RootUIModel : public ZorvoBehaviour, public IModel {
 public:
  UIParameters models;

  /// Adds every entry of the map in its order (nothing for a null map).
  void InitWithParameters(const UIParametersRef& parameters);
  /// Sets the entry, replacing an earlier value.
  void Add(const std::string& key, UIValue model);
  /// The value as a model: unset when the key is missing or the value is no IModel object.
  engine::Ref<IModel> GetModel(const std::string& key) const;
  /// The value as T (see UIValueAs): nothing for a missing key or a null value,
  /// InvalidCastError for a value of another type.
  template <class T>
  auto Get(const std::string& key) const {
    return UIValueAs<T>(models.Find(key), key);
  }
  bool ContainsKey(const std::string& key) const { return models.Contains(key); }
};

/// The controller of a root UI (a layout of the "Menus" folder): every message it is
/// given goes to the MessagesHub on its own object, where the layout's controllers
/// subscribe. When its object is deactivated it announces RootUIHiddenMessage with its
/// object's name to its own hub and on the global hub, unless told to skip that once.
class RootUIController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// The hub on its own object, taken at creation (or at the first message).
  engine::Ref<MessagesHub> messagesHub;
  /// The model on its own object, or unset.
  engine::Ref<RootUIModel> menuModel;
  /// The next deactivation announces nothing.
  bool skipHiddenMessage = false;

  /// Dispatches the message on the root's own hub (nothing without one).
  void OnMessage(const Message& message) override;
  /// The next deactivation of the object announces nothing.
  void SkipHiddenMessageOnDisable() { skipHiddenMessage = true; }
  /// The root's model, or unset.
  engine::Ref<RootUIModel> Model() const { return menuModel; }

  void OnCreate() override;
  void OnDisable() override;
};

/// A menu's root controller; it adds nothing to the root controller.
class MenuController : public RootUIController {
 public:
  void OnMessage(const Message& message) override { RootUIController::OnMessage(message); }
};

}  // namespace Zorvo
