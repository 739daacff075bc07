#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "core/models/ITextModel.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

class CoinsGiftModel;

/// Collects the timed coins gift and keeps notification 300 in step with its timeout.
/// A collection draws the coins, asks for the effect, closes the gift for its interval,
/// announces the change and credits the coins (with the multiplier) and saves
/// `actualEarnCoinsDelay` seconds of game time later, so a game left within that delay
/// does not get them. A collection while closed does nothing. The notification is placed
/// again at every collection, on the first server time and on every resume. While the gift
/// is closed, a routine on the game controller looks at it every frame and announces
/// CoinsGiftStateChangedMessage again on the frame its timeout ends, so the views show it
/// ready at once; the routine ends with the game controller.
class CoinsGiftController : public ZorvoAsset, public IMessageHandler {
 public:
  static constexpr const char* NOTIFICATION_TITLE = "Brimlow";
  engine::Ref<CoinsGiftModel> coinsGiftModel;
  /// Its text at index 0 is the notification's body.
  engine::Ref<ITextModel> newGiftNotificationText;

  /// Collects the gift when it is ready; false when it was closed.
  bool CollectCoinsGift();
  /// Cancels notification 300 and, while the gift is closed, schedules it for its end.
  void ScheduleNotification();
  /// While the gift is closed and no watch runs, starts the watch for its end.
  void WatchUntilReady();

  /// Makes the gift's timeout and subscribes; engine::DataError without a gift model.
  void OnGameAwake() override;
  /// On resume, places the notification again on the next frame.
  void OnGamePause(bool isPaused) override;
  /// Collects on RequestCollectCoinsGiftMessage; reschedules on the first GotUTCTimeMessage.
  void OnMessage(const Message& message) override;
  /// The gift model and the notification text.
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// Steps frames until the gift is ready, then announces it; clears `watching_` when it ends.
  static engine::Routine WaitUntilReady(engine::Ref<CoinsGiftController> self);
  bool watching_ = false;
};

}  // namespace Zorvo
