/*
 * Purchased product ids come in through GrantProduct, which waits until the player's state exists,
 * sets and saves the flags, and only then dispatches IAPPurchasedMessage. Products must be
 * registered in OnGameLateAwake, after the base class has done its own late awake.
 */
#include "gameplay/shop/GameIAP.h"

#include "base/routines/RoutineUtils.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAPMessages.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

engine::Ref<GameIAP> GameIAP::Instance() { return IAP::Instance().As<GameIAP>(); }

void GameIAP::OnGameLateAwake() {
  IAP::OnGameLateAwake();
  RegisterIAP(IAPModelHandle(engine::Ref<IIAPModel>(freeContinueNoAdsIAPModel)));
  RegisterIAP(IAPModelHandle(engine::Ref<IIAPModel>(noAdsIAPModel)));
}

bool GameIAP::ShouldIgnoreItem(const std::string& itemId) {
  for (const char* ending : {".doublecoins", ".starterpack", ".modesurvival"})
    if (itemId.ends_with(ending)) return true;
  // The endings must close the id, while the reward text may stand anywhere in it: "x.starterpack"
  // is ignored, but "x.starterpack2" goes on to the base class's rule.
  return itemId.find("brimlow.reward") != std::string::npos || IAP::ShouldIgnoreItem(itemId);
}

void GameIAP::GrantProduct(const std::string& id, bool isRestoring) {
  GameState* state = GameState::TryInstance();
  if (!state) {
    if (UIManager::instance) {
      engine::Ref<GameIAP> self(this);
      RoutineUtils::DelayRealSeconds(
          *UIManager::instance,
          [self, id, isRestoring] {
            // The delayed call repeats the whole grant, so it can wait again; self is tested
            // because a second has passed.
            if (self) self->GrantProduct(id, isRestoring);
          },
          1);
    }
    return;
  }
  if (freeContinueNoAdsIAPModel && id == freeContinueNoAdsIAPModel->comZorvoGame) {
    state->IsFreeContinueOwned = true;
    // The bundle sets both flags, so a check for removed ads needs to read only IsNoAdsOwned.
    state->IsNoAdsOwned = true;
    GameStateManager::Save();
  } else if (noAdsIAPModel && id == noAdsIAPModel->comZorvoGame) {
    state->IsNoAdsOwned = true;
    GameStateManager::Save();
  }
  // Ids that match neither product are announced too, because IAPItemsCategoryController unlocks
  // guns from this message.
  GlobalMessagesHub::Instance().Dispatch(IAPPurchasedMessage(id));
}

void GameIAP::Fields(engine::FieldVisitor& v) {
  IAP::Fields(v);
  v("freeContinueNoAdsIAPModel", freeContinueNoAdsIAPModel);
  v("noAdsIAPModel", noAdsIAPModel);
}

ENGINE_REGISTER_TYPE(GameIAP, "Zorvo.GameIAP");

}  // namespace Zorvo
