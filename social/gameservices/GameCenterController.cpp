/*
 * Passes a successful log-in to analytics, then to the remote channel and last to the subscribers
 * of a per-world event; a failed one ends without a trace. Reposting raises the event again but
 * repeats neither report, so late subscribers can catch up.
 */
#include "social/gameservices/GameCenterController.h"

#include "core/analytics/BI.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "social/remote/RemoteCommunicationManager.h"

namespace Zorvo {

engine::Event<>& GameCenterController::OnLoggedIn() {
  static engine::PerWorldEvent<> event;
  return event;
}

void GameCenterController::RepostLoggedInEvent() {
  if (OnLoggedIn().HasHandlers()) OnLoggedIn().Invoke();
}

void GameCenterController::LoginCallback(bool success) {
  if (!success) return;
  BI::Event("GCLogin", nullptr);
  RemoteCommunicationManager::SendEvent("GameCenter", "Login");
  OnLoggedIn().Invoke();
}

void GameCenterController::Fields(engine::FieldVisitor& v) {
  AssetSingleton<GameCenterController>::Fields(v);
  v("showBanners", showBanners);
}

ENGINE_REGISTER_TYPE(GameCenterController, "Zorvo.GameCenterController");

}  // namespace Zorvo
