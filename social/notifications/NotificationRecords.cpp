/*
 * Turns loosely typed text and JSON into notification records. Minutes converts both ends of a
 * range to minutes of the day and throws when an end is malformed, whereas
 * RemoteNotification::FromJson answers a bad element with nullopt, so a caller can skip that
 * element alone. FromExtras does not reject its input: what is absent keeps the record's default.
 * The two JSON readers treat a null text like a missing one.
 */
#include "social/notifications/NotificationRecords.h"

#include <charconv>

#include "base/collections/CollectionsExtensions.h"
#include "base/random/RandomUtils.h"
#include "social/notifications/NotificationsManager.h"

namespace Zorvo {
namespace {

/// The integer of a whole text with an optional sign, blanks around allowed.
std::optional<int> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached as well, since from_chars stops quietly at the first character that
  // does not fit: "30x" would otherwise pass as 30. A number too large for int sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int MinuteOfDay(const std::string& end, const char* which) {
  const auto colon = end.find(':');
  std::optional<int> hours, minutes;
  // Exactly one colon is accepted, so "21:30:00" leaves both parts unset and ends in the error
  // below.
  if (colon != std::string::npos && end.find(':', colon + 1) == std::string::npos) {
    hours = ParseInteger(std::string_view(end).substr(0, colon));
    minutes = ParseInteger(std::string_view(end).substr(colon + 1));
  }
  if (!hours || !minutes)
    throw engine::DataError(std::string("NotificationsManager hourRanges: \"") + which + "\" is \"" + end +
                            "\", not hours and minutes as two integers separated by \":\"");
  // For example "21:30" gives 21 * 60 + 30 = 1290.
  return *hours * 60 + *minutes;
}

/// The text under `key`, else a random one of the list under `listKey`; empty when there is none.
std::string TextOrRandomOfList(const engine::JsonObject& object, const char* key, const char* listKey) {
  const engine::Json* value = object.Find(key);
  std::string text = value && !value->is_null() ? CollectionsExtensions::GetString(object, key, "") : "";
  if (!text.empty()) return text;
  const std::vector<std::string> list = CollectionsExtensions::GetStringList(object, listKey);
  // Checked before the draw, because an empty list has no element to index.
  if (list.empty()) return "";
  return list[RandomUtils::Range(0u, static_cast<uint32_t>(list.size()))];
}

}  // namespace

void NotificationsRange::Fields(engine::FieldVisitor& v) {
  v("from", from);
  v("to", to);
}

std::pair<int, int> NotificationsRange::Minutes() const { return {MinuteOfDay(from, "from"), MinuteOfDay(to, "to")}; }

std::optional<RemoteNotification> RemoteNotification::FromJson(const engine::Json& element) {
  if (!element.is_object()) return std::nullopt;
  const engine::JsonObject& object = element.AsObject();
  // Both keys are required here, so the numbers passed to GetIntFromJson below do not make up for
  // a missing key.
  if (!object.Contains(KEY_ID) || !object.Contains(KEY_DELAY_IN_SECONDS)) return std::nullopt;
  RemoteNotification entry;
  entry.title = TextOrRandomOfList(object, KEY_TITLE, KEY_TITLES_LIST);
  // Returning here also means that no random text is drawn for an element without a title.
  if (entry.title.empty()) return std::nullopt;
  entry.text = TextOrRandomOfList(object, KEY_TEXT, KEY_TEXTS_LIST);
  if (entry.text.empty()) return std::nullopt;
  entry.id = CollectionsExtensions::GetIntFromJson(object, KEY_ID, 99);
  entry.delayInSeconds = CollectionsExtensions::GetIntFromJson(object, KEY_DELAY_IN_SECONDS, 43200);
  entry.delaySinceInstall = CollectionsExtensions::GetBool(object, KEY_IS_SINCE_INSTALL, false);
  entry.alsoAtNight = CollectionsExtensions::GetBool(object, KEY_IS_AT_NIGHT, false);
  entry.url = CollectionsExtensions::GetString(object, KEY_URL, "");
  return entry;
}

IncomingNotification IncomingNotification::FromExtras(const engine::JsonObject& extras) {
  auto text = [&](const char* key) {
    const engine::Json* value = extras.Find(key);
    return value && !value->is_null() ? CollectionsExtensions::GetString(extras, key, "") : std::string();
  };
  IncomingNotification incoming;
  incoming.deeplink = text(NotificationsManager::DEEPLINK_PARAM);
  // The action is read only along with a deeplink; without one it stays empty even if the extras
  // carry it.
  if (!incoming.deeplink.empty()) incoming.action = text(NotificationsManager::ACTION_PARAM);
  // Without the key the id keeps its initial -1.
  if (extras.Contains(NotificationsManager::ID_PARAM))
    incoming.id = CollectionsExtensions::GetIntFromJson(extras, NotificationsManager::ID_PARAM, -1);
  incoming.title = text(NotificationsManager::TITLE_PARAM);
  incoming.text = text(NotificationsManager::TEXT_PARAM);
  return incoming;
}

}  // namespace Zorvo
