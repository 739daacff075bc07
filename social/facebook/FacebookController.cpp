/*
 * Connects the game to the social network SDK: start-up, login, permissions and event logging.
 * Events logged before the SDK is ready wait in a per-world queue, which OnInitComplete sends in
 * order before it announces a user who is already logged in. Login and logout are made known
 * through static events, so listeners need no reference to the controller. The poller at the end
 * listens to the login event and also checks the login state itself, to hide its object once the
 * user is logged in.
 */
#include "social/facebook/FacebookController.h"

#include <algorithm>
#include <exception>

#include "base/routines/RoutineUtils.h"
#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "platform/social/SocialNetworkSdk.h"
#include "services/scene/Utilities.h"
#include "social/remote/RemoteCommunicationManager.h"

namespace Zorvo {
namespace {

const char* const LOGIN_FAILED_TEXT = "Failed to connect to Facebook.\nPlease try again later";

platform::ISocialNetworkSdk& Sdk() { return platform::SocialNetwork::Current(); }

/// The app logs waiting for the SDK, oldest first; unset once they were flushed.
std::optional<std::vector<FacebookController::AppEvent>>& PreInitActions() {
  static engine::PerWorld<std::optional<std::vector<FacebookController::AppEvent>>> actions;
  return *actions;
}

// The currency marks a purchase; its event name is then not sent, and a missing amount counts as
// 0.
void Send(const FacebookController::AppEvent& event) {
  if (event.purchaseCurrency)
    Sdk().LogPurchase(event.valueToSum.value_or(0), *event.purchaseCurrency, event.parameters);
  else
    Sdk().LogAppEvent(event.eventName, event.valueToSum, event.parameters);
}

/// Logs the event now when the SDK is ready, else queues it behind the earlier ones.
void NowOrAfterInit(FacebookController::AppEvent event) {
  if (Sdk().IsInitialized()) {
    Send(event);
    return;
  }
  auto& pending = PreInitActions();
  // The list comes into being with the first waiting event.
  if (!pending) pending.emplace();
  pending->push_back(std::move(event));
}

/// Hands the framework's app events and purchases to the social network.
class FacebookAnalyticsSink final : public IAnalyticsSink {
 public:
  void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const Parameters& parameters) override {
    FacebookController::LogEvent(eventName, valueToSum, parameters);
  }
  void LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters) override {
    FacebookController::LogPurchase(priceAmount, currency, parameters);
  }
};
// The constant exists for its initialiser, which installs the sink during static initialisation
// without a call from elsewhere. The sink is static so that it outlives this lambda.
[[maybe_unused]] const bool sinkRegistered = [] {
  // Not reset per world: a sink is installed once per process, from code.
  static FacebookAnalyticsSink sink;
  BI::AddSink(sink);
  return true;
}();

}  // namespace

// An SDK that is already initialised gets the completion step at once, since no callback would
// come from a new Init. Otherwise the callback checks its reference first, as the controller may
// be gone by then. A throwing Init is only reported, and logged events go on waiting.
void FacebookController::OnGameAwake() {
  AssetSingleton<FacebookController>::OnGameAwake();
  platform::ISocialNetworkSdk& sdk = Sdk();
  if (sdk.IsInitialized()) {
    OnInitComplete();
    return;
  }
  engine::Ref<FacebookController> self(this);
  try {
    sdk.Init(
        [self] {
          if (self) self->OnInitComplete();
        },
        &FacebookController::OnHideGame);
  } catch (const std::exception& e) {
    BI::Error("FBInit", e);
  }
}

void FacebookController::OnInitComplete() {
  platform::ISocialNetworkSdk& sdk = Sdk();
  // The callback alone does not prove success; if the SDK is still not ready, the queue is kept.
  if (!sdk.IsInitialized()) return;
  sdk.ActivateApp();
  if (auto& pending = PreInitActions()) {
    // An action that throws stops the run and leaves the list (with that action) in place.
    while (!pending->empty()) {
      Send(pending->front());
      // Removed only after it was sent, so a later run begins with the event that failed and does
      // not repeat those before it.
      pending->erase(pending->begin());
    }
    pending.reset();
  }
  if (sdk.IsLoggedIn()) OnLoggedIn().Invoke();
}

void FacebookController::LogEvent(const std::string& eventName, std::optional<float> valueToSum,
                                  const Parameters& parameters) {
  NowOrAfterInit({eventName, valueToSum, parameters, std::nullopt});
}

void FacebookController::LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters) {
  // The name "purchase" only labels the entry while it waits; Send chooses the purchase call by
  // the currency.
  NowOrAfterInit({"purchase", priceAmount, parameters, currency});
}

// Returns a reference into the live queue, not a copy. It must not be kept, because the flush in
// OnInitComplete destroys the list.
const std::vector<FacebookController::AppEvent>& FacebookController::PendingEvents() {
  static const std::vector<AppEvent> none;
  const auto& pending = PreInitActions();
  return pending ? *pending : none;
}

std::optional<platform::SocialAccessToken> FacebookController::CurrentAccessToken() {
  return Sdk().CurrentAccessToken();
}

std::string FacebookController::UserId() {
  auto token = CurrentAccessToken();
  return token ? token->userId : std::string();
}

bool FacebookController::IsLoggedIn() { return Sdk().IsLoggedIn(); }

// No permission asked for counts as granted; otherwise a current token that holds it is needed.
bool FacebookController::CheckPermission(const std::optional<std::string>& permission) {
  if (!permission) return true;
  auto token = CurrentAccessToken();
  return token && token->Has(*permission);
}

void FacebookController::Login() {
  engine::Ref<FacebookController> self(this);
  Sdk().LogInWithReadPermissions(permissions, [self](const platform::SocialLoginResult& result) {
    if (self) self->LoginCallback(result);
  });
}

void FacebookController::LoginCallback(const platform::SocialLoginResult& result) {
  if (!result.error.empty()) {
    BI::Error("FBLogin", result.error);
    if (IUserInterface* ui = IUserInterface::Current()) ui->ShowInfo(LOGIN_FAILED_TEXT, true, false, "", "OK");
  }
  // The SDK's login state decides from here on, not the error above: a user who is logged in is
  // still recorded and announced, and a cancelled login of a logged-out user ends silently.
  if (!Sdk().IsLoggedIn()) return;
  BI::Record data = BI::GetDataObject();
  const std::string id = UserId();
  data->Set("FBID", id.empty() ? engine::Json(nullptr) : engine::Json(id));
  BI::Event("FBLogin", data);
  if (auto remote = RemoteCommunicationManager::Instance()) remote->SendEvent("Facebook", "Login");
  OnLoggedIn().Invoke();
}

void FacebookController::Logout() {
  // Read before LogOut, because the id comes from the access token of the session that is about to
  // end.
  const std::string id = UserId();
  Sdk().LogOut();
  BI::Record data = BI::GetDataObject();
  data->Set("FBID", id.empty() ? engine::Json(nullptr) : engine::Json(id));
  BI::Event("FBLogout", data);
  // The wait is started only if someone listens at this moment; a handler added later is not told
  // of this logout. The routine runs on the game controller and raises the event once the SDK no
  // longer reports a login, so handlers see the logged-out state.
  if (!OnLoggedOut().HasHandlers()) return;
  if (auto controller = GameController::Instance())
    RoutineUtils::WaitForCondition(
        *controller, [] { return !Sdk().IsLoggedIn(); }, [] { OnLoggedOut().Invoke(); });
}

// Asks only for what the current token lacks: if it holds the first of two permissions, just the
// second is requested. With nothing left to ask, the completion gets true before this call returns
// and no dialog is opened.
void FacebookController::RequestPermissions(const std::optional<std::string>& permission,
                                            PermissionsCompletion completion,
                                            const std::optional<std::string>& permission2,
                                            const std::optional<std::string>& permission3) {
  const auto token = CurrentAccessToken();
  std::vector<std::string> asked;
  for (const auto* p : {&permission, &permission2, &permission3})
    if (*p && !(token && token->Has(**p))) asked.push_back(**p);
  if (asked.empty()) {
    if (completion) completion(true);
    return;
  }
  // Both values are captured by copy, since the answer may come after this call has returned.
  Sdk().LogInWithPublishPermissions(asked, [completion, asked](const platform::SocialLoginResult& result) {
    RequestPermissionsCallback(result, completion, asked);
  });
}

void FacebookController::RequestPermissionsCallback(const platform::SocialLoginResult& result,
                                                    const PermissionsCompletion& completion,
                                                    const std::vector<std::string>& asked) {
  if (!result.error.empty()) {
    if (completion) completion(false);
    BI::Error("FBPermissions", result.error);
    return;
  }
  if (result.cancelled || !result.accessToken) {
    if (completion) completion(false);
    return;
  }
  if (!completion) return;
  const auto token = CurrentAccessToken();
  // Success is judged by the token now current, which must hold every permission asked for; a
  // login that granted only some of them gives false.
  completion(token && std::all_of(asked.begin(), asked.end(), [&](const std::string& p) { return token->Has(p); }));
}

void FacebookController::RepostLoggedInEvent() {
  if (OnLoggedIn().HasHandlers()) OnLoggedIn().Invoke();
}

// Stops game time while the game is hidden and sets it to 1 when it is shown, whatever the scale
// was before.
void FacebookController::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0 : 0.0); }

engine::Event<>& FacebookController::OnLoggedIn() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<>& FacebookController::OnLoggedOut() {
  static engine::PerWorldEvent<> event;
  return event;
}

void FacebookController::Fields(engine::FieldVisitor& v) {
  AssetSingleton<FacebookController>::Fields(v);
  v("permissions", permissions);
}

// A user already logged in needs no polling, so the component disables itself without subscribing
// or hiding its object.
void FacebookLoginPoller::OnStart() {
  if (FacebookController::Instance() && FacebookController::IsLoggedIn()) {
    SetEnabled(false);
    return;
  }
  engine::Ref<FacebookLoginPoller> self(this);
  loggedIn_ = FacebookController::OnLoggedIn().Subscribe([self] {
    if (self) self->Hide();
  });
}

void FacebookLoginPoller::OnUpdate() {
  if (!FacebookController::Instance() || !FacebookController::IsLoggedIn()) return;
  // Reposting must come before disabling: the event reaches this component's own handler, which
  // hides the object, and OnDisable ends that subscription. This covers a login that became
  // visible in the SDK without the event being raised.
  FacebookController::RepostLoggedInEvent();
  SetEnabled(false);
}

void FacebookLoginPoller::OnDisable() { loggedIn_.Unsubscribe(); }

void FacebookLoginPoller::Hide() {
  if (Utilities::IsAlive(*this)) sceneObject().SetActive(false);
}

ENGINE_REGISTER_TYPE(FacebookController, "Zorvo.FacebookController");
ENGINE_REGISTER_TYPE(FacebookLoginPoller, "Zorvo.FacebookLoginPoller");

}  // namespace Zorvo
