/*
 * Drives a UI object from messages: a message arrives in OnMessage, may lead through RefreshFor
 * and Refresh to Draw or Hide, and is then forwarded to the hub on the object itself. The one-time
 * initialisation has to come first, because handling it is what subscribes the controller to
 * refreshes and to its root's hidden notice. The two type sets mirror the refresh and hide
 * subscriptions held on the parent hub. They are emptied when the root is hidden and filled again
 * by the next refresh.
 */
#include "ui/mvc/UIController.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "ui/conditions/ShouldDrawBase.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

void UIView::OnCreate() { controller = GetComponent<UIController>(); }

void UIController::OnCreate() {
  // Settled first, because it decides whether the hub on this object is the one to subscribe on or
  // the one to forward to.
  isAttachedToRoot = static_cast<bool>(GetComponent<RootUIController>());
  if (isAttachedToRoot) {
    parentMessagesHub = GetComponent<MessagesHub>();
  } else {
    // The search starts at the parent object, since a hub on this object would otherwise be found
    // as its own parent.
    if (auto parent = sceneObject().parent()) parentMessagesHub = parent->GetComponentInParent<MessagesHub>(true);
    forwardingMessagesHub = GetComponent<MessagesHub>();
    if (forwardingMessagesHub && parentMessagesHub)
      forwardingMessagesHub->AutoSubscribeToParentHub(parentMessagesHub.Get(), this);
  }
  if (parentMessagesHub)
    parentMessagesHub->Subscribe<UIOneTimeInitializationMessage>(this);
  else
    engine::Log::Error("UIController on \"" + sceneObject().Path() +
                       "\": no MessagesHub at or above it; it stays idle");
  refreshMessagesTypes.clear();
  hideMessagesTypes.clear();
  shouldDrawables = sceneObject().GetComponents<IShouldDraw>();
  views = sceneObject().GetComponents<IUIView>();
  messagesSubscribers = sceneObject().GetComponents<IUIMessagesSubscriber>();
}

// Only this call reports a missing root; lookups through RootName() stay silent, so hidden notices
// do not repeat the error.
void UIController::OnStart() { ResolveRootName(true); }

const std::string& UIController::RootName() {
  // An empty name means not resolved yet. Without a root it stays empty, and each call searches
  // again.
  if (rootName.empty()) ResolveRootName(false);
  return rootName;
}

void UIController::ResolveRootName(bool reportMissing) {
  if (isAttachedToRoot) {
    rootName = sceneObject().name();
  } else if (auto root = GetComponentInParent<RootUIController>(true)) {
    rootName = root->sceneObject().name();
  } else if (reportMissing) {
    engine::Log::Error("UIController on \"" + sceneObject().Path() + "\": no RootUIController at or above it");
  }
}

void UIController::OnDestroy() {
  if (!parentMessagesHub) return;
  parentMessagesHub->Unsubscribe<UIOneTimeInitializationMessage>(this);
  parentMessagesHub->Unsubscribe<UIRefreshMessage>(this);
  parentMessagesHub->Unsubscribe<RootUIHiddenMessage>(this);
  UnsubscribeFromRefreshAndHide();
}

void UIController::OnMessage(const Message& message) {
  if (message.Is<UIRefreshMessage>()) {
    Refresh(nullptr);
    return;  // nested controllers are refreshed by Draw
  }
  if (message.Is<UIOneTimeInitializationMessage>()) {
    for (const auto& view : views)
      if (view) view->OneTimeInitialization();
    // Dropping the subscription keeps the views from being initialised again by a later message of
    // this type from the hub.
    if (parentMessagesHub) parentMessagesHub->Unsubscribe<UIOneTimeInitializationMessage>(this);
    SubscribeToLifetimeEvents();
  } else if (const auto* hidden = message.As<RootUIHiddenMessage>(); hidden && hidden->UIName() == RootName()) {
    // The subscriptions to UIRefreshMessage and RootUIHiddenMessage are kept, so a later plain
    // refresh can still reach the controller and restore the dropped types through Refresh.
    UnsubscribeFromRefreshAndHide();
  } else {
    const std::type_index type = message.Type();
    // Tested before the plain type set, so a type registered both ways refreshes once, not twice.
    if (auto handlers = refreshMessageHandlers.find(type); handlers != refreshMessageHandlers.end()) {
      RefreshFor(message);
      if (shouldDraw) {
        // A copy: a handler may subscribe more handlers.
        const std::vector<HandlerEntry> entries = handlers->second;
        // The life token is checked right before each call, because the entry holds a raw pointer
        // and an earlier handler may have ended a later one's life.
        for (const HandlerEntry& entry : entries)
          if (!entry.life.expired()) entry.handler->OnMessage(message);
      }
    } else if (refreshMessagesTypes.contains(type)) {
      RefreshFor(message);
    }
    // Comes after the refresh, so for a type in both sets the hide has the last word. Hide types
    // added while drawing already count here.
    if (hideMessagesTypes.contains(type)) Hide();
  }
  // The active state is read after the message was handled: one that has just activated the object
  // is passed on, one that has just deactivated it is not.
  if (forwardingMessagesHub && sceneObject().activeInHierarchy()) forwardingMessagesHub->Dispatch(message);
}

void UIController::RefreshFor(const Message& message) {
  // A root refreshes every controller of its layout, each with a plain refresh.
  if (isAttachedToRoot) {
    if (parentMessagesHub) parentMessagesHub->Dispatch(*UIRefreshMessage::instance);
  } else {
    Refresh(&message);
  }
}

void UIController::Refresh(const Message* message) {
  // Needed on every refresh because a hidden notice empties the type sets. Types still present are
  // skipped, so repeating it adds no second subscription.
  SubscribeToFixedRefreshAndHide();
  for (const auto& subscriber : messagesSubscribers)
    if (subscriber) subscriber->SubscribeToRefreshMessages(*this);
  // Set before the loop so that an object without conditions draws.
  shouldDraw = true;
  for (const auto& condition : shouldDrawables) {
    if (condition && !condition->ShouldDraw(message)) {
      shouldDraw = false;
      Hide();
      return;
    }
  }
  Draw(message);
}

void UIController::Draw(const Message* message) {
  // The object is activated before its views draw and before nested controllers are refreshed.
  sceneObject().SetActive(true);
  for (const auto& subscriber : messagesSubscribers)
    if (subscriber) subscriber->SubscribeToHideMessages(*this);
  for (const auto& view : views)
    if (view) view->Draw(message);
  if (forwardingMessagesHub) forwardingMessagesHub->OnMessage(*UIRefreshMessage::instance);
  // A null message marks a plain refresh. A root refreshed by a configured type gets here too,
  // since RefreshFor turns that message into a plain UIRefreshMessage.
  if (!message && isAttachedToRoot) GlobalMessagesHub::Instance().Dispatch(RootUIShownMessage(sceneObject().name()));
}

void UIController::Hide() {
  if (!isAttachedToRoot) {
    sceneObject().SetActive(false);
    return;
  }
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return;
  const std::string name = sceneObject().name();
  // Only the ending counts, and case matters: "RewardPopup" goes to HidePopup, while "PopupList"
  // goes to HideMenu.
  if (name.ends_with("Popup"))
    manager->HidePopup(name, false);
  else
    manager->HideMenu(name, false);
}

void UIController::SubscribeToRefreshMessage(std::type_index messageType) {
  // The insert reports false for a type already in the set, which keeps the hub subscription to
  // one per type from this overload.
  if (!refreshMessagesTypes.insert(messageType).second) return;
  if (parentMessagesHub) parentMessagesHub->Subscribe(messageType, this);
}

void UIController::SubscribeToRefreshMessage(std::type_index messageType, IMessageHandler& handler) {
  // The weak token is stored beside the raw pointer so that OnMessage can tell whether the handler
  // still lives; the entry does not keep it alive.
  refreshMessageHandlers[messageType].push_back({&handler, handler.LifeToken()});
  if (parentMessagesHub) parentMessagesHub->Subscribe(messageType, this);
}

void UIController::SubscribeToHideMessage(std::type_index messageType) {
  if (!hideMessagesTypes.insert(messageType).second) return;
  if (parentMessagesHub) parentMessagesHub->Subscribe(messageType, this);
}

void UIController::SubscribeToLifetimeEvents() {
  if (parentMessagesHub) {
    if (!refreshOnlyThroughCode) parentMessagesHub->Subscribe<UIRefreshMessage>(this);
    parentMessagesHub->Subscribe<RootUIHiddenMessage>(this);
  }
  SubscribeToFixedRefreshAndHide();
}

void UIController::SubscribeToFixedRefreshAndHide() {
  for (const auto& generator : refreshMessages)
    if (generator) SubscribeToRefreshMessage(generator->GetMessageType());
  for (const auto& generator : hideMessages)
    if (generator) SubscribeToHideMessage(generator->GetMessageType());
}

void UIController::UnsubscribeFromRefreshAndHide() {
  if (parentMessagesHub) {
    // The sets are the record of what to unsubscribe, so they are cleared only afterwards. They
    // must be cleared, though: a type left behind would look subscribed, and the next refresh
    // would not put it back on the hub.
    for (const std::type_index& type : refreshMessagesTypes) parentMessagesHub->Unsubscribe(type, this);
    for (const std::type_index& type : hideMessagesTypes) parentMessagesHub->Unsubscribe(type, this);
  }
  refreshMessagesTypes.clear();
  hideMessagesTypes.clear();
}

bool UIController::IsParentEnabled() const {
  auto parent = sceneObject().parent();
  return parent && parent->activeSelf();
}

void UIController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("refreshMessages", refreshMessages);
  v("hideMessages", hideMessages);
  v("refreshOnlyThroughCode", refreshOnlyThroughCode);
}

ENGINE_REGISTER_TYPE(UIController, "Zorvo.UIController");

}  // namespace Zorvo
