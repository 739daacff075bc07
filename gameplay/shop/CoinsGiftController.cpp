/*
 * Runs the cycle of the timed coins gift: a collection restarts the model's timeout, and a
 * frame-by-frame routine then waits for it to end and announces that the gift is ready. The
 * timeout object lives in the model but is made here, so OnGameAwake has to run before a
 * collection can succeed. Collections come in by direct call or by message. The same timeout also
 * drives the notification, which is cancelled and placed again whenever its end may have moved.
 */
#include "gameplay/shop/CoinsGiftController.h"

#include <cmath>
#include <memory>
#include <string>

#include "base/random/RandomUtils.h"
#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameStateManager.h"
#include "core/time/TimeoutInState.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/shop/CoinsGiftMessages.h"
#include "gameplay/shop/CoinsGiftModel.h"
#include "monetisation/currency/CurrencyManager.h"
#include "social/notifications/NotificationsConfig.h"
#include "social/notifications/NotificationsManager.h"

namespace Zorvo {

void CoinsGiftController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  if (!coinsGiftModel) throw engine::DataError("\"" + resourcePath() + "\": coinsGiftModel is not set");
  // Has to come before WatchUntilReady: a model without a timeout counts as ready, so no watch
  // would start for a gift that is still closed.
  coinsGiftModel->SetTimeout(std::make_unique<TimeoutInState>(CoinsGiftModel::TIMEOUT_ID));
  GlobalMessagesHub::Instance().Subscribe<RequestCollectCoinsGiftMessage>(this);
  GlobalMessagesHub::Instance().Subscribe<GotUTCTimeMessage>(this);
  WatchUntilReady();
}

bool CoinsGiftController::CollectCoinsGift() {
  // The timeout is tested on its own because IsGiftAvailable is also true when there is none, and
  // a collection must be able to restart it.
  if (!coinsGiftModel || !coinsGiftModel->Timeout() || !coinsGiftModel->IsGiftAvailable()) return false;
  const int coins = RandomUtils::Range(coinsGiftModel->GiftCoinsRange());
  GlobalMessagesHub::Instance().Dispatch(RequestPlayCoinsGiftEffectMessage(coins));
  // Restarted before the state change is announced, so receivers that ask the model find the gift
  // closed. The notification and the watch further down also read this new timeout.
  coinsGiftModel->Timeout()->SetSecondsToTimeout(coinsGiftModel->GiftSecondsInterval());
  GlobalMessagesHub::Instance().Dispatch(CoinsGiftStateChangedMessage::instance);
  // The crediting is a routine of the game controller: it ends with the game, so a game
  // left within the delay never credits the coins.
  if (engine::Ref<GameController> host = GameController::Instance())
    RoutineUtils::DelaySeconds(
        *host,
        [coins] {
          CurrencyManager::EarnAmount(Currency::Coins, coins, true);
          GameStateManager::Save();
        },
        coinsGiftModel->ActualEarnCoinsDelay());
  ScheduleNotification();
  WatchUntilReady();
  return true;
}

// The flag keeps it to one routine at a time, so this may be called after a collection and on
// every resume without doubling the announcement.
void CoinsGiftController::WatchUntilReady() {
  if (watching_ || !coinsGiftModel || coinsGiftModel->IsGiftAvailable()) return;
  engine::Ref<GameController> host = GameController::Instance();
  if (!host) return;
  // Set before the routine starts, so that a routine ending within the call would not leave the
  // flag raised behind it.
  watching_ = true;
  host->StartRoutine(WaitUntilReady(engine::Ref<CoinsGiftController>(this)));
}

engine::Routine CoinsGiftController::WaitUntilReady(engine::Ref<CoinsGiftController> self) {
  // Clears the flag however the routine ends, also when its host stops it.
  struct Watch {
    engine::Ref<CoinsGiftController> self;
    bool handedOver = false;
    ~Watch() {
      // The asset may be gone by the time the routine is torn down, hence the test of self.
      if (self && !handedOver) self->watching_ = false;
    }
  } watch{self};
  while (self && self->coinsGiftModel && !self->coinsGiftModel->IsGiftAvailable()) co_await engine::NextFrame{};
  if (!self || !self->coinsGiftModel) co_return;
  // Cleared before the announcement, so a collection it leads to starts a watch of its own.
  self->watching_ = false;
  // The dispatch below can lead to a collection that raises watching_ for a new routine. Without
  // this mark, the destructor of the old watch would lower the flag again and a second watch could
  // start beside the new one.
  watch.handedOver = true;
  GlobalMessagesHub::Instance().Dispatch(CoinsGiftStateChangedMessage::instance);
}

void CoinsGiftController::ScheduleNotification() {
  engine::Ref<NotificationsManager> notifications = NotificationsManager::Instance();
  if (!notifications || !coinsGiftModel) return;
  // Cancelled before the timeout is looked at, so a gift that is already ready leaves no pending
  // notification, and a closed one has its old entry replaced.
  notifications->CancelNotification(NotificationsConfig::DAILY_GIFT_AVAILABLE_ID);
  const ITimeout* timeout = coinsGiftModel->Timeout();
  if (!timeout || !timeout->IsTicking()) return;
  const std::string body = newGiftNotificationText ? newGiftNotificationText->GetText(0) : std::string();
  // The end time is cut to whole seconds: 1000.9 becomes 1000.
  notifications->ScheduleNotificationAt(NotificationsConfig::DAILY_GIFT_AVAILABLE_ID, std::trunc(timeout->EndTime()),
                                        NOTIFICATION_TITLE, body, "", false, false);
}

void CoinsGiftController::OnGamePause(bool isPaused) {
  ZorvoAsset::OnGamePause(isPaused);
  if (isPaused) return;
  engine::Ref<CoinsGiftController> self(this);
  if (engine::Ref<GameController> controller = GameController::Instance())
    controller->ExecuteOnUpdate([self] {
      if (!self) return;
      self->ScheduleNotification();
      self->WatchUntilReady();
    });
}

void CoinsGiftController::OnMessage(const Message& message) {
  if (message.As<RequestCollectCoinsGiftMessage>()) {
    CollectCoinsGift();
  } else if (message.As<GotUTCTimeMessage>()) {
    // Only the first server time matters here, so the subscription is dropped before rescheduling.
    GlobalMessagesHub::Instance().Unsubscribe<GotUTCTimeMessage>(this);
    ScheduleNotification();
  }
}

void CoinsGiftController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("coinsGiftModel", coinsGiftModel);
  v("newGiftNotificationText", newGiftNotificationText);
}

ENGINE_REGISTER_TYPE(CoinsGiftController, "Zorvo.CoinsGiftController");

}  // namespace Zorvo
