#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/notifications/INotificationsPlugin.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// The notifications of the desktop and of tests. Scheduled notifications wait in a
/// queue the test reads; one that falls due while the game runs is written to the log
/// ("local notification 300 shows: <title>: <text>") and leaves the queue; nothing shows
/// once the game is closed. Every call is recorded in order ("Schedule(300,5000)",
/// "Cancel(300)", "GetExtras()", "RequestPermission()"). Tests open the app with a link
/// (OpenWithLink, OpenNotification) and script the permission answer, which comes one
/// frame after the request.
class SimulatedNotificationsPlugin final : public INotificationsPlugin, public CallRecorder {
 public:
  /// What the plugin's wrapper makes of an expiry of -1: one day.
  static constexpr int64_t DEFAULT_EXPIRY_MILLISECONDS = 86'400'000;

  /// One scheduled notification.
  struct Scheduled {
    LocalNotificationRequest request;
    /// Real seconds since the start at which it shows.
    double dueRealTime = 0;
  };

  void Schedule(const LocalNotificationRequest& request) override;
  void Cancel(int32_t id) override;
  std::string GetExtras() override;
  void RequestPermission() override;
  engine::Event<const std::string&>& OnOpenedWithLink() override { return openedWithLink_; }
  engine::Event<bool>& OnPermissionAnswered() override { return permissionAnswered_; }

  // ---- the script ----
  /// The answer the permission dialog gives.
  bool permissionAnswer = true;
  /// The extras GetExtras returns.
  std::string extras;

  /// The scheduled notifications not yet shown, in the order they were scheduled.
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }
  /// The scheduled notification of that id, or null; valid until the next call.
  const Scheduled* Find(int32_t id) const;
  /// Forgets every scheduled notification.
  void ClearScheduled();
  /// The player opens the app with this link: raises OnOpenedWithLink.
  void OpenWithLink(const std::string& link);
  /// The player taps the scheduled notification of that id: it leaves the queue and its
  /// link opens the app. std::invalid_argument when no such notification is scheduled.
  void OpenNotification(int32_t id);

 private:
  std::vector<Scheduled> scheduled_;
  SdkScheduler scheduler_;
  engine::Event<const std::string&> openedWithLink_;
  engine::Event<bool> permissionAnswered_;
};

}  // namespace platform
