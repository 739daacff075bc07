#include "social/notifications/NotificationsManager.h"

#include <charconv>
#include <cmath>

#include "base/text/Regex.h"
#include "base/text/TextEncoding.h"
#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "core/config/RemoteConfigManager.h"
#include "core/state/GameState.h"
#include "core/time/RealUtcTime.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "social/facebook/FacebookController.h"
#include "social/notifications/NotificationsConfig.h"
#include "social/notifications/NotificationsPluginAdapter.h"

namespace Zorvo {
namespace {

engine::PerWorldEvent<const IncomingNotification&> localNotificationReceivedEvent;
engine::PerWorldEvent<> beforeActualScheduleNotifications;

constexpr int MINUTES_PER_DAY = 24 * 60;

}  // namespace

engine::Event<const IncomingNotification&>& NotificationsManager::OnLocalNotificationReceivedEvent() {
  return localNotificationReceivedEvent;
}

engine::Event<>& NotificationsManager::OnBeforeActualScheduleNotifications() {
  return beforeActualScheduleNotifications;
}

void NotificationsManager::OnGameAwake() {
  AssetSingleton<NotificationsManager>::OnGameAwake();
  notifications.clear();
  remoteNotifications.clear();
  RemoteConfigManager::Register(*this);
}

void NotificationsManager::OnGameLateAwake() {
  NotificationsPluginAdapter::Start();
  received_ = NotificationsPluginAdapter::OnLocalNotificationReceived().Subscribe(
      [](const engine::JsonObject& extras) { OnLocalNotificationReceived(extras); });
}

void NotificationsManager::OnGamePause(bool isPaused) {
  if (isPaused) {
    OnBeforeActualScheduleNotifications().Invoke();
    ActualScheduleNotifications();
    return;
  }
  for (const auto& [id, notification] : notifications) NotificationsPluginAdapter::CancelNotification(id);
}

void NotificationsManager::OnGameQuit() { ActualScheduleNotifications(); }

void NotificationsManager::Init(const Config& config) {
  if (!config) return;
  const engine::Json* list = config->Find(NotificationsConfig::REMOTE_CONFIG_KEY);
  if (!list || !list->is_array()) return;
  for (const engine::Json& element : list->AsArray()) {
    std::optional<RemoteNotification> entry = RemoteNotification::FromJson(element);
    if (!entry) continue;
    remoteNotifications.push_back(*entry);
    if (entry->delaySinceInstall)
      ScheduleNotificationAt(entry->id, GameState::Instance().InstallTime + entry->delayInSeconds, entry->title,
                             entry->text, entry->url, entry->alsoAtNight, false);
    else
      ScheduleNotificationInSeconds(entry->id, entry->delayInSeconds, entry->title, entry->text, entry->url,
                                    entry->alsoAtNight, false);
  }
}

void NotificationsManager::Reconfigure(const Config& config) {
  const std::vector<RemoteNotification> previous = std::move(remoteNotifications);
  remoteNotifications.clear();
  for (const RemoteNotification& entry : previous) CancelNotification(entry.id);
  Init(config);
}

bool NotificationsManager::IsNotificationEnabled(int) { return true; }

void NotificationsManager::ScheduleNotificationInSeconds(int id, int notificationTimeInSeconds,
                                                         const std::string& title, const std::string& text,
                                                         const std::string& url, bool ignoreAllowedRanges,
                                                         bool scheduleItNow) {
  NotificationsPluginAdapter::CancelNotification(id);
  if (notificationTimeInSeconds <= MIN_DELAY_SECONDS || !IsNotificationEnabled(id)) return;
  LocalDateTime due = TimeUtils::LocalNow() + std::chrono::seconds(notificationTimeInSeconds);
  if (!ignoreAllowedRanges) due = FindValidTime(due);
  Notification& entry = notifications[id];
  entry.id = id;
  entry.notificationTimeLocal = due;
  entry.title = title;
  entry.text = ParseEmojis(text);
  entry.url = url;
  if (scheduleItNow) ActualScheduleNotification(entry);
}

void NotificationsManager::ScheduleNotificationAt(int id, double desiredTimeUtc, const std::string& title,
                                                  const std::string& text, const std::string& url,
                                                  bool ignoreAllowedRanges, bool scheduleItNow) {
  const double now = RealUtcTime::GotRealTime() ? RealUtcTime::RealTime() : TimeUtils::NowUnixTimestamp();
  // Cut toward zero, and held inside an int for times beyond its reach.
  const int64_t seconds = TimeUtils::ToWholeSeconds(desiredTimeUtc - now);
  const int clamped = static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
  ScheduleNotificationInSeconds(id, clamped, title, text, url, ignoreAllowedRanges, scheduleItNow);
}

void NotificationsManager::CancelNotification(int id) {
  NotificationsPluginAdapter::CancelNotification(id);
  notifications.erase(id);
}

LocalDateTime NotificationsManager::FindValidTime(LocalDateTime desiredTime) const {
  if (hourRanges.empty()) return desiredTime;
  const auto sinceMidnight = desiredTime - std::chrono::floor<std::chrono::days>(desiredTime);
  const int t = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(sinceMidnight).count());
  int best = 0;
  for (std::size_t i = 0; i < hourRanges.size(); ++i) {
    const auto [from, to] = hourRanges[i].Minutes();
    if (from <= t && t <= to) return desiredTime;
    int distance = from - t;
    if (distance < 0) distance += MINUTES_PER_DAY;
    if (i == 0 || (distance > 0 && distance < best)) best = distance;
  }
  return best > 0 ? desiredTime + std::chrono::minutes(best) : desiredTime;
}

void NotificationsManager::ActualScheduleNotification(const Notification& notification) {
  if (GameState::Instance().IsNotificationsDisabled) return;
  const LocalDateTime now = TimeUtils::LocalNow();
  if (now > notification.notificationTimeLocal) return;
  const int64_t delay = (notification.notificationTimeLocal - now).count();
  if (delay <= MIN_DELAY_SECONDS * 1000 || !IsNotificationEnabled(notification.id)) return;
  NotificationsPluginAdapter::AddNotification(notification.id, delay, notification.title, notification.text,
                                              notification.url, -1);
  BI::Record record = BI::GetDataObject();
  record->Set("index", notification.id);
  record->Set("time", static_cast<int32_t>(std::clamp<int64_t>(delay / 1000, INT32_MIN, INT32_MAX)));
  record->Set("id", ZorvoExtensions::Clamp(notification.title, 50));
  record->Set("item", ZorvoExtensions::Clamp(notification.text, 50));
  BI::Event("Notification", record);
}

void NotificationsManager::ActualScheduleNotifications() {
  for (const auto& [id, notification] : notifications) ActualScheduleNotification(notification);
  notifications.clear();
}

std::string NotificationsManager::ParseEmojis(std::string_view textWithEmojis) {
  // Compiled once per process: the pattern is fixed and the compiled form read-only.
  static const Regex escape(R"(\\U([a-zA-Z0-9]{8}))");
  return escape.Replace(textWithEmojis, [](const Regex::Match& match) {
    const std::string_view digits = match.value.substr(2);
    uint32_t codePoint = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, 16);
    const bool isScalar = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (error != std::errc() || end != digits.data() + digits.size() || !isScalar) return std::string(match.value);
    std::string character;
    TextEncoding::AppendUtf8(character, static_cast<char32_t>(codePoint));
    return character;
  });
}

void NotificationsManager::OnLocalNotificationReceived(const engine::JsonObject& extras) {
  BI::Record record = BI::GetDataObject();
  try {
    const IncomingNotification incoming = IncomingNotification::FromExtras(extras);
    OnLocalNotificationReceivedEvent().Invoke(incoming);
    if (!incoming.deeplink.empty()) {
      record->Set("data", ZorvoExtensions::Clamp(incoming.deeplink, 255));
      if (!incoming.action.empty()) record->Set("action", ZorvoExtensions::Clamp(incoming.action, 255));
    }
    if (incoming.id > 0) record->Set("index", incoming.id);
    if (!incoming.title.empty()) record->Set("id", ZorvoExtensions::Clamp(incoming.title, 50));
    if (!incoming.text.empty()) record->Set("item", ZorvoExtensions::Clamp(incoming.text, 50));
    BI::Event("NotificationOpen", record);
    FacebookController::LogEvent("Notification", std::nullopt, {{"ID", engine::Json(incoming.id)}});
  } catch (const std::exception& e) {
    BI::ReturnDataObject(record);
    BI::Error("NotificationOpen", e);
  }
}

void NotificationsManager::Fields(engine::FieldVisitor& v) {
  AssetSingleton<NotificationsManager>::Fields(v);
  v("hourRanges", hourRanges);
}

ENGINE_REGISTER_TYPE(NotificationsManager, "Zorvo.NotificationsManager");

}  // namespace Zorvo
