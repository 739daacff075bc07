#pragma once

#include <string>
#include <string_view>

namespace Zorvo {

/// The settings of the services that talk to the maker's servers (hosts, ids, keys).
/// An empty value keeps its service offline; that is said once per run in the log,
/// naming the setting, never its value.
///
/// Each of them has its form declared with engine::AppSettings, so a value of another
/// form is a SettingsError when it is read (from the defaults, the data folder's
/// settings.json, the environment or --set), naming the setting and its source:
/// - addresses ("remote_config.base_url", "analytics.url", "connectivity.probe_url",
///   "more_games.url", "rate_us.url", "cross_promo.base_url", "cross_promo.image_base_url",
///   "social.facebook_page", "privacy_policy.url"): an http or https URL with a host;
/// - "support.mail_address": a mail address (letters, digits, '.', '_', '+' and '-', then
///   '@' and a host name), so it goes into a "mailto:" link as it is;
/// - "analytics.key": 30 printable ASCII characters (the upload signing key);
/// - "ads.application_key": 8 lower-case hexadecimal characters;
/// - "attribution.developer_key": 22 letters;
/// - "analytics_c.api_key": 20 upper-case letters and digits.
/// These keys and "store.receipt_key" are secrets: their values are never shown.
class ServiceSettings {
 public:
  /// The setting's value; empty when it is empty or unknown to the loaded defaults.
  static std::string Get(std::string_view name);
  /// Logs once per run and setting: "setting \"<name>\" " followed by `why` (what is
  /// wrong and what stays offline). Never shows the value.
  static void NoteOffline(std::string_view name, std::string_view why);
  /// True for an http or https URL with a host (and perhaps a port, a path, a query),
  /// without spaces or control characters.
  static bool IsHttpUrl(std::string_view text);
  /// True for a mail address of the form the support setting takes (see above).
  static bool IsMailAddress(std::string_view text);
};

}  // namespace Zorvo
