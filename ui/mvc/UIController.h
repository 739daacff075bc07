#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageGenerator.h"
#include "core/messages/IMessageHandler.h"
#include "core/messages/MessagesHub.h"

namespace Zorvo {

class IShouldDraw;
class IUIView;
class IUIMessagesSubscriber;

/// The controller of a UI object. It subscribes on the nearest MessagesHub at or above its
/// object (its own on a root): first to the one-time initialisation, then to refreshes,
/// to its root's hidden notice and to the configured refresh and hide types. A refresh
/// asks the show conditions (IShouldDraw) on its object in order and hides the object at
/// the first refusal; otherwise it activates the object, lets every view (IUIView) on it
/// draw and refreshes the controllers nested under its own hub. A plain refresh that
/// draws a root announces RootUIShownMessage on the global hub.
///
/// A controller on a non-root object that carries a MessagesHub forwards: the hub is tied
/// to the parent hub so that every type subscribed on it is also subscribed for this
/// controller above, and every message this controller receives is passed on to it while
/// the object is active. The conditions, views and subscribers are taken at creation.
/// Handlers passed to SubscribeToRefreshMessage are called only while they live.
class UIController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// Generators whose message types refresh this controller (layout data).
  std::vector<engine::Ref<IMessageGenerator>> refreshMessages;
  /// Generators whose message types hide the controller's object (layout data).
  std::vector<engine::Ref<IMessageGenerator>> hideMessages;
  /// Not subscribed to UIRefreshMessage: refreshed only by direct calls.
  bool refreshOnlyThroughCode = false;
  /// A diagnostic text; nothing sets or reads it.
  std::string saidDontDraw;

  std::set<std::type_index> refreshMessagesTypes;
  std::set<std::type_index> hideMessagesTypes;
  /// The hub this controller subscribes on.
  engine::Ref<MessagesHub> parentMessagesHub;
  /// The hub on a non-root controller's own object, or unset.
  engine::Ref<MessagesHub> forwardingMessagesHub;
  std::vector<engine::Ref<IShouldDraw>> shouldDrawables;
  std::vector<engine::Ref<IUIView>> views;
  std::vector<engine::Ref<IUIMessagesSubscriber>> messagesSubscribers;
  /// The outcome of the last refresh.
  bool shouldDraw = false;
  /// The name of the root UI object the controller belongs to (set on its first frame).
  std::string rootName;
  /// The controller's own object carries a RootUIController.
  bool isAttachedToRoot = false;

  void OnMessage(const Message& message) override;
  /// Asks the conditions with the message (null for a plain refresh), then draws or hides.
  void Refresh(const Message* message);
  /// Activates the object, draws its views and refreshes the nested controllers.
  void Draw(const Message* message);
  /// Hides the object (a root through the menu manager: as a popup when its name ends with
  /// "Popup", else as a menu).
  void Hide();

  /// Makes messages of the type refresh this controller (once per type).
  void SubscribeToRefreshMessage(std::type_index messageType);
  /// The same, and the handler receives each such message after a refresh that drew.
  void SubscribeToRefreshMessage(std::type_index messageType, IMessageHandler& handler);
  /// Makes messages of the type hide this controller's object (once per type).
  void SubscribeToHideMessage(std::type_index messageType);
  /// UIRefreshMessage (unless refreshOnlyThroughCode), RootUIHiddenMessage and the fixed types.
  void SubscribeToLifetimeEvents();
  /// The types of `refreshMessages` and `hideMessages` not yet subscribed.
  void SubscribeToFixedRefreshAndHide();
  /// Drops every refresh and hide type; the lifetime subscriptions stay.
  void UnsubscribeFromRefreshAndHide();
  /// The own active flag of the object's parent (false for a root object).
  bool IsParentEnabled() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  struct HandlerEntry {
    IMessageHandler* handler;
    std::weak_ptr<void> life;
  };
  void RefreshFor(const Message& message);
  /// `rootName`, resolved now when the first frame has not come yet.
  const std::string& RootName();
  void ResolveRootName(bool reportMissing);

  std::map<std::type_index, std::vector<HandlerEntry>> refreshMessageHandlers;
};

}  // namespace Zorvo
