#include "social/notifications/NotificationsPluginAdapter.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "platform/notifications/NotificationsPlugin.h"
#include "social/notifications/NotificationsConfig.h"

namespace Zorvo {
namespace {

engine::PerWorldEvent<const engine::JsonObject&> localNotificationReceived;

struct PluginRoutes {
  engine::Subscription links;
  engine::Subscription permission;
};
engine::PerWorld<PluginRoutes> routes;

}  // namespace

std::string NotificationsPluginAdapter::DEEPLINK_PREFIX() { return NotificationsConfig::GAME_URL_SCHEME() + "/notif"; }

engine::Event<const engine::JsonObject&>& NotificationsPluginAdapter::OnLocalNotificationReceived() {
  return localNotificationReceived;
}

void NotificationsPluginAdapter::AddNotification(int id, int64_t when, const std::string& title,
                                                 const std::string& text, std::string url, int64_t expirationAtMills) {
  if (url.empty()) url = DEEPLINK_PREFIX() + std::to_string(id);
  platform::NotificationsPlugin::Current().Schedule({id, title, text, SMALL_ICON, when, url, expirationAtMills});
}

void NotificationsPluginAdapter::CancelNotification(int id) { platform::NotificationsPlugin::Current().Cancel(id); }

void NotificationsPluginAdapter::OnDeeplink(const std::string& deeplink) {
  const std::string prefix = DEEPLINK_PREFIX();
  if (!deeplink.starts_with(prefix)) return;
  const std::string_view rest = std::string_view(deeplink).substr(prefix.size());
  int32_t id = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
  if (rest.empty() || error != std::errc() || end != rest.data() + rest.size()) return;
  if (!OnLocalNotificationReceived().HasHandlers()) return;
  engine::JsonObject extras;
  extras.Set("NotifID", id);
  extras.Set("Data", deeplink);
  OnLocalNotificationReceived().Invoke(extras);
}

void NotificationsPluginAdapter::ShowNativeNotificationsPermission() {
  platform::NotificationsPlugin::Current().RequestPermission();
}

void NotificationsPluginAdapter::Start() {
  platform::INotificationsPlugin& plugin = platform::NotificationsPlugin::Current();
  routes->links = plugin.OnOpenedWithLink().Subscribe([](const std::string& link) { OnDeeplink(link); });
  routes->permission = plugin.OnPermissionAnswered().Subscribe([](bool granted) {
    engine::Log::Info(granted ? "notifications: the player allowed them" : "notifications: the player refused them");
  });
}

}  // namespace Zorvo
