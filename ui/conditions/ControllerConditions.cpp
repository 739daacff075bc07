/*
 * Answers, for each refresh of a UI controller, whether an object should be shown. Each condition
 * compares a piece of current state, or the message behind the refresh, with its own setting, so
 * one class covers both a condition and its opposite. Those that implement
 * SubscribeToRefreshMessages also name the message type that can change their answer; the others
 * are asked again only when something else refreshes the controller.
 */
#include "ui/conditions/ControllerConditions.h"

#include "core/analytics/BI.h"
#include "core/connectivity/InternetConnectionChecker.h"
#include "core/messages/FrameworkMessages.h"
#include "core/time/RealUtcTime.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPMessages.h"
#include "monetisation/iap/IAPModel.h"
#include "ui/conditions/DrawPassConditions.h"
#include "ui/mvc/UIController.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace Zorvo {

bool DrawIfAny::ShouldDraw(const Message* message) {
  if (!drawIfConditions) return false;
  // Gives an "or" among conditions that would otherwise all have to hold. The first true ends the
  // loop, so later conditions are not asked. DrawIfAny itself registers no refresh messages on
  // their behalf.
  for (const auto& condition : drawIfConditions->GetComponents<ShouldDrawBase>())
    if (condition && condition->ShouldDraw(message)) return true;
  return false;
}

void DrawIfAny::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("drawIfConditions", drawIfConditions);
}

bool DrawIfConfiguredUI::ShouldDraw(const Message*) { return shouldDraw.Value(); }

void DrawIfConfiguredUI::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("shouldDraw", shouldDraw);
}

bool DrawIfDeviceName::ShouldDraw(const Message*) {
  // With the default prefix "iPhone10,", the name "iPhone10,3" gives showIfStartsWith and
  // "iPhone11,2" gives the opposite. An empty prefix list matches nothing.
  const std::optional<std::string> name = BI::GetDeviceName();
  if (name)
    for (const std::string& prefix : deviceNamePrefixes)
      if (name->starts_with(prefix)) return showIfStartsWith;
  return !showIfStartsWith;
}

void DrawIfDeviceName::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("showIfStartsWith", showIfStartsWith);
  v("deviceNamePrefixes", deviceNamePrefixes);
}

bool DrawIfGotRealTime::ShouldDraw(const Message*) { return RealUtcTime::GotRealTime() == drawIfGotRealTime; }

void DrawIfGotRealTime::SubscribeToRefreshMessages(UIController& controller) {
  // The answer can flip when the time arrives, so that message has to cause a refresh; with
  // drawIfGotRealTime false it is what hides the object.
  controller.SubscribeToRefreshMessage(MessageType<GotUTCTimeMessage>());
}

void DrawIfGotRealTime::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("drawIfGotRealTime", drawIfGotRealTime);
}

bool DrawIfHasInternetConnection::ShouldDraw(const Message*) {
  // Read at the moment of the refresh; this class does not itself react to a change of
  // connectivity.
  return InternetConnectionChecker::IsConnected() == drawIfHasConncetion;
}

void DrawIfHasInternetConnection::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("drawIfHasConncetion", drawIfHasConncetion);
}

bool DrawIfIAPInitialized::ShouldDraw(const Message*) { return IAP::IsConnectionInitialized() == drawIfInitialized; }

void DrawIfIAPInitialized::SubscribeToRefreshMessages(UIController& controller) {
  controller.SubscribeToRefreshMessage(MessageType<IAPInitializedMessage>());
}

void DrawIfIAPInitialized::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("drawIfInitialized", drawIfInitialized);
}

bool DrawIfIAPOwned::ShouldDraw(const Message*) {
  // Must stay ahead of the ownership query, so that the model is not touched before the store is
  // ready. Until then the product counts as not owned: !drawIfOwned equals false == drawIfOwned.
  if (!IAP::IsConnectionInitialized()) return !drawIfOwned;
  return iapModel->IsOwned() == drawIfOwned;
}

void DrawIfIAPOwned::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("iapModel", iapModel);
  v("drawIfOwned", drawIfOwned);
}

bool DrawIfNotificationsRequestPlacement::ShouldDraw(const Message*) {
  // No placement yet counts as a mismatch, so before any initialisation the object is hidden with
  // drawIfPlacement true and shown with it false.
  return (currentPlacement && *currentPlacement == placement) == drawIfPlacement;
}

void DrawIfNotificationsRequestPlacement::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  // A map without the key also keeps the earlier placement.
  if (auto it = parameters->find("placement"); it != parameters->end()) currentPlacement = it->second;
}

void DrawIfNotificationsRequestPlacement::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("placement", placement);
  v("drawIfPlacement", drawIfPlacement);
}

bool DrawIfRefreshedByMessage::ShouldDraw(const Message* message) {
  if (message)
    for (const auto& generator : showOnMessages)
      if (generator && generator->GetMessageType() == message->Type()) return showIfRefreshedByMessage;
  return !showIfRefreshedByMessage;
}

void DrawIfRefreshedByMessage::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("showOnMessages", showOnMessages);
  v("showIfRefreshedByMessage", showIfRefreshedByMessage);
}

bool DrawIfTutorialShown::ShouldDraw(const Message* message) {
  // Null for a plain refresh and for messages of another type, which leaves only the record of
  // shown tutorials to decide.
  const auto* showing = message ? message->As<RequestShowTutorialUIMessage>() : nullptr;
  for (const std::string& id : tutorialIds) {
    if (MVCTutorialManager::DidShowTutorial(id)) return showIfTutorialShown;
    // Covers the refresh caused by the request itself, when DidShowTutorial may still answer no.
    // One matching id is enough; an empty list gives the opposite of the setting.
    if (showing && showing->TutorialId() == id) return showIfTutorialShown;
  }
  return !showIfTutorialShown;
}

void DrawIfTutorialShown::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("tutorialIds", tutorialIds);
  v("showIfTutorialShown", showIfTutorialShown);
}

bool DrawIfShopEngagement::ShouldDraw(const Message*) { return EngagementMatches(engagementLevel, showAboveOrEqual); }

void DrawIfShopEngagement::SubscribeToRefreshMessages(UIController& controller) {
  // Undoes the setting to find out whether the engagement is below the level. Below it, ShouldDraw
  // is false with showAboveOrEqual true and true with it false, so the two differ; at or above the
  // level they are equal. This is decided once, when the controller asks for subscriptions.
  const bool below = ShouldDraw(nullptr) != showAboveOrEqual;
  if (below) controller.SubscribeToRefreshMessage(MessageType<IAPPurchasedMessage>());
}

void DrawIfShopEngagement::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("engagementLevel", engagementLevel);
  v("showAboveOrEqual", showAboveOrEqual);
}

ENGINE_REGISTER_TYPE(DrawIfAny, "Zorvo.DrawIfAny");
ENGINE_REGISTER_TYPE(DrawIfConfiguredUI, "Zorvo.DrawIfConfiguredUI");
ENGINE_REGISTER_TYPE(DrawIfDeviceName, "Zorvo.DrawIfDeviceName");
ENGINE_REGISTER_TYPE(DrawIfGotRealTime, "Zorvo.DrawIfGotRealTime");
ENGINE_REGISTER_TYPE(DrawIfHasInternetConnection, "Zorvo.DrawIfHasInternetConnection");
ENGINE_REGISTER_TYPE(DrawIfIAPInitialized, "Zorvo.DrawIfIAPInitialized");
ENGINE_REGISTER_TYPE(DrawIfIAPOwned, "Zorvo.DrawIfIAPOwned");
ENGINE_REGISTER_TYPE(DrawIfNotificationsRequestPlacement, "Zorvo.DrawIfNotificationsRequestPlacement");
ENGINE_REGISTER_TYPE(DrawIfRefreshedByMessage, "Zorvo.DrawIfRefreshedByMessage");
ENGINE_REGISTER_TYPE(DrawIfTutorialShown, "Zorvo.DrawIfTutorialShown");
ENGINE_REGISTER_TYPE(DrawIfShopEngagement, "Zorvo.DrawIfShopEngagement");

}  // namespace Zorvo
