#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/social/ISocialNetworkSdk.h"

namespace platform {

/// What the next log-in of the simulation does: grants what was asked, logs in while
/// declining the asked permissions, is cancelled, fails with `loginError`, or is never
/// answered.
enum class SocialLoginOutcome { Grant, Decline, Cancel, Error, NeverAnswer };
/// What the next share or app-request dialog does.
enum class SocialDialogOutcome { Complete, Cancel, Error, NoResult, NeverAnswer };

/// One user of the simulated network.
struct SocialUser {
  std::string id;
  std::string firstName;
  std::string lastName;
  /// "female", "male" or empty.
  std::string gender;
  std::string locale = "en_GB";
  int minAge = 0;
  int maxAge = 0;
  /// Plays the game (a friend who does not is invitable).
  bool playing = true;
  /// The score on the app's board, when it has one.
  std::optional<uint32_t> score;

  std::string Name() const { return firstName + (lastName.empty() ? "" : " " + lastName); }
};

/// An app request waiting for the player on the network.
struct SocialAppRequest {
  std::string id;
  std::string fromId;
  std::string message;
  /// "send", "askfor" or empty.
  std::string actionType;
  /// The object's id; empty for none.
  std::string objectId;
  std::string objectTitle;
};

/// The social network of the desktop and of tests. Every call is recorded in order
/// ("Init()", "ActivateApp()", "LogAppEvent(name)", "LogPurchase(0.99,EUR)",
/// "LogInWithReadPermissions(public_profile,email)", "LogInWithPublishPermissions(publish_actions)",
/// "LogOut()", "GraphRequest(GET /me?fields=id)", "GraphRequest(POST /100001/scores score=7)",
/// "ShareLink(link,title,description,picture)", "AppRequest(title,filter,data)",
/// "AppRequestWithAction(send,object,title)"); queries are not. Answers come
/// `answerSeconds` of real time later on the engine's clock, never inside the call that
/// caused them, each completion exactly once (never for NeverAnswer). By default every
/// log-in succeeds with a sample player and three friends (two who play, one to invite),
/// and the dialogs cover the game while they are up.
///
/// The graph answers: "/{id}?fields=…" (a user, "me" for the player), "/{id}/picture?…"
/// (a picture URL under `pictureBaseUrl`), "/{app}/scores?fields=…" (the board),
/// POST "/{player}/scores" with "score" (needs "publish_actions"), "/me/invitable_friends…",
/// "me/apprequests…" (the waiting requests, with paging cursors) and DELETE of a request
/// id. Every graph request needs a log-in; an unknown path or user is an error.
class SimulatedSocialNetworkSdk final : public ISocialNetworkSdk, public CallRecorder {
 public:
  struct LoggedEvent {
    std::string eventName;
    std::optional<float> valueToSum;
    Parameters parameters;
  };
  struct SentRequest {
    std::string requestId;
    std::string message;
    std::string title;
    std::string data;
    std::vector<std::string> to;
  };

  SimulatedSocialNetworkSdk();

  bool IsInitialized() override { return initialized_; }
  void Init(InitCompletion completion, HideGameHandler onHideGame) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const Parameters& parameters) override;
  void LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters) override;
  bool IsLoggedIn() override { return token_.has_value(); }
  std::optional<SocialAccessToken> CurrentAccessToken() override { return token_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCompletion completion) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCompletion completion) override;
  void LogOut() override;
  std::string AppId() override { return appId; }
  void GraphRequest(const std::string& path, GraphMethod method, GraphCompletion completion,
                    const std::map<std::string, std::string>& formData = {}) override;
  void ShareLink(const std::string& contentUri, const std::string& contentTitle, const std::string& contentDescription,
                 const std::string& pictureUri, ShareCompletion completion) override;
  void AppRequest(const std::string& message, const std::vector<std::string>& to,
                  const std::vector<std::string>& filters, const std::string& data, const std::string& title,
                  AppRequestCompletion completion) override;
  void AppRequestWithAction(const std::string& message, AppRequestAction action, const std::string& objectId,
                            const std::vector<std::string>& to, const std::string& data, const std::string& title,
                            AppRequestCompletion completion) override;

  // ---- the script ----
  double answerSeconds = 0.3;
  /// Init throws std::runtime_error instead of starting.
  bool initThrows = false;
  /// Init answers but the SDK stays uninitialised.
  bool initFails = false;
  /// Outcomes of the next log-ins, first in first used; then `loginOutcome`.
  std::deque<SocialLoginOutcome> nextLogins;
  SocialLoginOutcome loginOutcome = SocialLoginOutcome::Grant;
  std::string loginError = "The network could not be reached";
  /// The permissions of a new read log-in besides those asked for.
  std::vector<std::string> basePermissions = {"public_profile"};
  std::string appId = "870001";
  /// The player's id: the first of `users`.
  std::string playerId() const { return users.front().id; }
  /// The player first, then the friends.
  std::vector<SocialUser> users;
  /// Picture URLs are this followed by the user id and ".png".
  std::string pictureBaseUrl = "https://pictures.social.invalid/";
  /// Raw reply texts that replace the graph's answer to a path (a malformed reply).
  std::map<std::string, std::string> replyOverrides;
  /// Error texts that replace the graph's answer to a path.
  std::map<std::string, std::string> graphErrors;
  std::deque<SocialDialogOutcome> nextDialogs;
  SocialDialogOutcome dialogOutcome = SocialDialogOutcome::Complete;
  std::string dialogError = "The dialog could not be shown";
  /// Completed app requests answer without a request id.
  bool requestsWithoutId = false;
  /// The dialogs (log-in, share, requests) cover the game while they are up.
  bool coversGameWithDialogs = true;
  /// The requests waiting for the player.
  std::vector<SocialAppRequest> incomingRequests;
  /// The player logged in at an earlier start, before any call, with these permissions.
  void SetLoggedIn(std::vector<std::string> permissions);
  /// The SDK's own screens cover the game (false) or go away (true), as the device tells it.
  void ShowGame(bool isGameShown);

  // ---- what the network holds ----
  const std::vector<LoggedEvent>& appEvents() const { return appEvents_; }
  const std::vector<SentRequest>& sentRequests() const { return sentRequests_; }
  /// The user of that id, or null.
  const SocialUser* FindUser(const std::string& id) const;
  std::size_t pendingCallbacks() const { return scheduler_.Pending(); }

 private:
  void LogIn(const std::vector<std::string>& permissions, LoginCompletion completion, bool publish);
  SocialDialogOutcome NextDialog();
  /// The reply object of a graph request, or the error text.
  engine::Json Answer(const std::string& path, GraphMethod method, const std::map<std::string, std::string>& form,
                      std::string& error);
  engine::Json UserReply(const SocialUser& user, const std::string& fields) const;
  void FinishDialog();
  /// Answers an app request's dialog; a completed one is kept in `sentRequests`.
  void SendRequest(const std::string& message, const std::string& title, const std::string& data,
                   const std::vector<std::string>& recipients, AppRequestCompletion completion);

  bool initialized_ = false;
  std::optional<SocialAccessToken> token_;
  HideGameHandler onHideGame_;
  std::vector<LoggedEvent> appEvents_;
  std::vector<SentRequest> sentRequests_;
  int nextId_ = 1;
  SdkScheduler scheduler_;
};

}  // namespace platform
