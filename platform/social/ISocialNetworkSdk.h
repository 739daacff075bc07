#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace platform {

/// The player's grant from the social network: whose it is and what it allows.
struct SocialAccessToken {
  std::string userId;
  std::vector<std::string> permissions;

  /// Whether the grant holds the permission.
  bool Has(const std::string& permission) const;
};

/// The answer to a log-in (with read or publish permissions). On success the error is
/// empty and the token is the one now current; a cancelled log-in has no error text.
struct SocialLoginResult {
  std::string error;
  bool cancelled = false;
  std::optional<SocialAccessToken> accessToken;
};

enum class GraphMethod { Get, Post, Delete };

/// The answer to a graph request: the error text (unset on success), the reply parsed
/// as a JSON object (null when the reply is not one) and the reply's raw text.
struct GraphResult {
  std::optional<std::string> error;
  std::shared_ptr<engine::JsonObject> result;
  std::string rawText;
};

/// The answer of the share dialog: cancelled, or an error text (empty on success) and
/// the id of the post.
struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

/// The answer of an app-request dialog: cancelled, or an error text (empty on success),
/// the request's id (may be empty) and the ids of the users it went to.
struct AppRequestResult {
  bool cancelled = false;
  std::string error;
  std::string requestId;
  std::vector<std::string> to;
};

/// What an app request with an action does with its object.
enum class AppRequestAction { Send, AskFor };

/// The social-network SDK: initialisation, the app's events, the player's log-in and
/// permissions, graph requests, the share dialog and app requests. Every completion is
/// called exactly once per request, later, on the engine's main thread; a missing
/// answer is given as an unset optional. A completion that reaches objects which may
/// die first captures handles, not pointers.
class ISocialNetworkSdk {
 public:
  using Parameters = std::map<std::string, engine::Json>;
  using InitCompletion = std::function<void()>;
  /// Called with false when the SDK's own screens cover the game, with true when they go.
  using HideGameHandler = std::function<void(bool isGameShown)>;
  using LoginCompletion = std::function<void(const SocialLoginResult& result)>;
  using GraphCompletion = std::function<void(const GraphResult& result)>;
  using ShareCompletion = std::function<void(const std::optional<ShareResult>& result)>;
  using AppRequestCompletion = std::function<void(const std::optional<AppRequestResult>& result)>;

  virtual ~ISocialNetworkSdk() = default;

  virtual bool IsInitialized() = 0;
  /// Starts the SDK; `completion` is called once it has answered (initialised or not).
  virtual void Init(InitCompletion completion, HideGameHandler onHideGame) = 0;
  /// Tells the network the app was opened.
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                           const Parameters& parameters) = 0;
  /// A store purchase: its price in the player's currency and the ISO currency code.
  virtual void LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters) = 0;
  virtual bool IsLoggedIn() = 0;
  /// The current grant, unset while nobody is logged in.
  virtual std::optional<SocialAccessToken> CurrentAccessToken() = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCompletion completion) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCompletion completion) = 0;
  virtual void LogOut() = 0;
  /// The app's id on the network.
  virtual std::string AppId() = 0;
  /// A graph request to `path` (with its query), with form fields for a POST.
  virtual void GraphRequest(const std::string& path, GraphMethod method, GraphCompletion completion,
                            const std::map<std::string, std::string>& formData = {}) = 0;
  /// The share dialog for a link (each URI may be empty).
  virtual void ShareLink(const std::string& contentUri, const std::string& contentTitle,
                         const std::string& contentDescription, const std::string& pictureUri,
                         ShareCompletion completion) = 0;
  /// An app request chosen among the users of one filter ("app_users", "app_non_users")
  /// unless recipients are given.
  virtual void AppRequest(const std::string& message, const std::vector<std::string>& to,
                          const std::vector<std::string>& filters, const std::string& data, const std::string& title,
                          AppRequestCompletion completion) = 0;
  /// An app request that sends an object or asks for one.
  virtual void AppRequestWithAction(const std::string& message, AppRequestAction action, const std::string& objectId,
                                    const std::vector<std::string>& to, const std::string& data,
                                    const std::string& title, AppRequestCompletion completion) = 0;
};

}  // namespace platform
