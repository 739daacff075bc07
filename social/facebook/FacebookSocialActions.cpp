/*
 * Runs the player's shares, invites and item requests through the social-network SDK and turns the
 * answers into static events or completion calls. A share made while logged out is parked in
 * per-world state and sent by the next log-in event, whereas item requests and graph calls simply
 * stop when nobody is logged in. Successful shares and invites are also reported to the remote
 * communication manager when there is one.
 */
#include "social/facebook/FacebookSocialActions.h"

#include <exception>

#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "core/state/GameState.h"
#include "engine/core/PerWorld.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "social/remote/RemoteCommunicationManager.h"

namespace Zorvo {
namespace {

const char* const NULL_RESULT = "null result";

platform::ISocialNetworkSdk& Sdk() { return platform::SocialNetwork::Current(); }

// One share waits at a time. The subscription sits beside its data because it must outlive the
// Share call that made it; an ended subscription would never send the share.
struct DelayedShare {
  ShareData data;
  engine::Subscription onLoggedIn;
};
DelayedShare& Delayed() {
  static engine::PerWorld<DelayedShare> delayed;
  return *delayed;
}

// Returns void, which lets the answer lambdas below raise an event and leave in one return
// statement.
template <class... Args, class... Values>
void Raise(engine::Event<Args...>& event, Values&&... values) {
  if (event.HasHandlers()) event.Invoke(std::forward<Values>(values)...);
}

void SendRemote(const std::string& action) {
  if (auto remote = RemoteCommunicationManager::Instance()) remote->SendEvent("Facebook", action);
}

// The answer is tested in a fixed order: no result, cancelled, error text, and only what is left
// counts as completed. A result that is cancelled and also carries an error raises OnShareCanceled
// alone.
void ShareNow(const ShareData& data) {
  Sdk().ShareLink(
      data.link.value_or(""), data.title, data.postBody, data.pictureUrl.value_or(""),
      [](const std::optional<platform::ShareResult>& result) {
        if (!result) return Raise(FacebookSocialActions::OnShareFailed(), std::string(NULL_RESULT));
        if (result->cancelled) return Raise(FacebookSocialActions::OnShareCanceled());
        if (!result->error.empty()) return Raise(FacebookSocialActions::OnShareFailed(), result->error);
        // Only a level at or below Visitor is lifted; a player past it keeps their level, which a
        // plain assignment would overwrite with Sharer.
        GameState& state = GameState::Instance();
        // Raised, not saved here: the next save writes it.
        if (static_cast<int32_t>(state.ShopEngagement) <= static_cast<int32_t>(GameState::ShopEngagementType::Visitor))
          state.ShopEngagement = GameState::ShopEngagementType::Sharer;
        SendRemote("Share");
        Raise(FacebookSocialActions::OnShareCompleted(), result->postId);
      });
}

/// Sends or asks for an item; the answer is listened to only when a completion is given.
void ItemRequest(platform::AppRequestAction action, const std::vector<std::string>& recipients,
                 const std::string& itemId, const std::string& title, const std::string& message,
                 const std::string& itemData, FacebookSocialActions::ItemCompletion completion) {
  // Returns without calling the completion when nobody is logged in, so a caller must not wait for
  // an answer in that case.
  if (!Sdk().IsLoggedIn()) return;
  const bool send = action == platform::AppRequestAction::Send;
  // Stays empty when there is no completion, and then neither the analytics event nor the remote
  // report is made, as both happen inside the answer.
  platform::ISocialNetworkSdk::AppRequestCompletion answer;
  if (completion) {
    // Everything is captured by value, and the recipients only as their number, because the
    // caller's texts and list may be gone when the answer comes.
    answer = [send, itemId, message, size = recipients.size(),
              completion](const std::optional<platform::AppRequestResult>& result) {
      if (!result || !result->error.empty()) return completion(false);
      BI::Record data = BI::GetDataObject();
      data->Set("item", ZorvoExtensions::Clamp(itemId, 50));
      data->Set("id", ZorvoExtensions::Clamp(message, 20));
      data->Set("size", static_cast<int64_t>(size));
      BI::Event(send ? "SentItem" : "AskItem", data);
      SendRemote(send ? "SendItem" : "AskItem");
      completion(true);
    };
  }
  Sdk().AppRequestWithAction(ZorvoExtensions::Clamp(message, 60), action, itemId, recipients,
                             ZorvoExtensions::Clamp(itemData, 255), title, std::move(answer));
}

}  // namespace

void FacebookSocialActions::Share(const std::string& link, const std::string& title, const std::string& postBody,
                                  const std::string& pictureURL) {
  ShareData data;
  // An empty address stays unset in ShareData. ShareNow turns unset back into an empty text for
  // the SDK, so the difference shows only through delayedShareData().
  if (!link.empty()) data.link = link;
  data.title = title;
  data.postBody = postBody;
  if (!pictureURL.empty()) data.pictureUrl = pictureURL;
  if (FacebookController::IsLoggedIn()) {
    ShareNow(data);
    return;
  }
  // Data and subscription are in place before Login is called, so a log-in announced during that
  // call still finds the share waiting.
  DelayedShare& delayed = Delayed();
  delayed.data = std::move(data);
  // A failed log-in leaves the share waiting for a later one.
  delayed.onLoggedIn = FacebookController::OnLoggedIn().Subscribe([] {
    // Ended first so that the share goes out once; left in place, every later log-in would post it
    // again. The lambda reads the share from the per-world state when it runs, so a newer Share
    // made while waiting is the one sent.
    Delayed().onLoggedIn.Unsubscribe();
    ShareNow(Delayed().data);
  });
  // Without a controller no log-in is started here, but the share keeps waiting for one announced
  // later.
  if (auto controller = FacebookController::Instance()) controller->Login();
}

void FacebookSocialActions::Invite(const std::string& message, bool inviteAppUsers, const std::string& title,
                                   const std::vector<std::string>& to, const std::string& data) {
  Sdk().AppRequest(message, to, {inviteAppUsers ? "app_users" : "app_non_users"}, ZorvoExtensions::Clamp(data, 255),
                   ZorvoExtensions::Clamp(title, 50), [](const std::optional<platform::AppRequestResult>& result) {
                     if (!result) return Raise(OnInviteFailed(), std::string(NULL_RESULT));
                     if (result->cancelled) return Raise(OnInviteCanceled());
                     if (!result->error.empty()) return Raise(OnInviteFailed(), result->error);
                     // An answer with neither an error nor a request id ends silently: no event is
                     // raised and nothing is reported.
                     if (result->requestId.empty()) return;
                     SendRemote("Invite");
                     Raise(OnInviteCompleted(), result->requestId, result->to);
                   });
}

void FacebookSocialActions::SendItem(const std::vector<std::string>& recipients, const std::string& itemId,
                                     const std::string& title, const std::string& message, const std::string& itemData,
                                     ItemCompletion completion) {
  ItemRequest(platform::AppRequestAction::Send, recipients, itemId, title, message, itemData, std::move(completion));
}

void FacebookSocialActions::AskItem(const std::vector<std::string>& recipients, const std::string& itemId,
                                    const std::string& title, const std::string& message, const std::string& itemData,
                                    ItemCompletion completion) {
  ItemRequest(platform::AppRequestAction::AskFor, recipients, itemId, title, message, itemData, std::move(completion));
}

void FacebookSocialActions::GetItems() {
  if (!FacebookController::IsLoggedIn()) return;
  Sdk().GraphRequest("me/apprequests?fields=from,message,action_type,object", platform::GraphMethod::Get,
                     [](const platform::GraphResult& result) {
                       // Filled only after a complete parse, so a graph error, a missing body and
                       // a malformed record all reach the handlers as an empty list, just like
                       // having no requests. Only the malformed record is reported to BI.
                       std::vector<DatumFB> items;
                       if (!result.error && result.result) {
                         try {
                           RootFacebookObject root(*result.result);
                           items = std::move(root.data);
                         } catch (const std::exception& e) {
                           BI::Error("GetItems", e);
                         }
                       }
                       Raise(OnItemsReceived(), items);
                     });
}

void FacebookSocialActions::DeleteItem(const std::string& id) {
  if (!FacebookController::IsLoggedIn()) return;
  // The request id is itself the graph path. A delete counts as done only when there is no error
  // and the reply has a parsed body.
  Sdk().GraphRequest(id, platform::GraphMethod::Delete, [id](const platform::GraphResult& result) {
    Raise(OnItemDeleted(), id, !result.error && result.result != nullptr);
  });
}

// Nothing clears the parked share, so this still returns the last one after it was sent; before
// the first one its fields are empty or unset.
const ShareData& FacebookSocialActions::delayedShareData() { return Delayed().data; }

// The events below that carry texts or lists pass references to values owned by the answer being
// handled, so a handler must copy whatever it wants to keep.
engine::Event<const std::string&>& FacebookSocialActions::OnShareFailed() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

engine::Event<>& FacebookSocialActions::OnShareCanceled() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<const std::string&>& FacebookSocialActions::OnShareCompleted() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

engine::Event<const std::string&>& FacebookSocialActions::OnInviteFailed() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

engine::Event<>& FacebookSocialActions::OnInviteCanceled() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<const std::string&, const std::vector<std::string>&>& FacebookSocialActions::OnInviteCompleted() {
  static engine::PerWorldEvent<const std::string&, const std::vector<std::string>&> event;
  return event;
}

engine::Event<const std::vector<DatumFB>&>& FacebookSocialActions::OnItemsReceived() {
  static engine::PerWorldEvent<const std::vector<DatumFB>&> event;
  return event;
}

engine::Event<const std::string&, bool>& FacebookSocialActions::OnItemDeleted() {
  static engine::PerWorldEvent<const std::string&, bool> event;
  return event;
}

}  // namespace Zorvo
