/*
 * Declares what well-formed service settings look like, reads them, and logs once per setting why
 * it is not in use. The declarations run during static initialisation and hand the engine's
 * settings small check functions with a rule text for each name. Those checks share character
 * tests, and the URL and mail checks share one host test. They judge only the shape of the text;
 * nothing is looked up or contacted.
 */
#include "base/settings/ServiceSettings.h"

#include <cstddef>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/io/AppSettings.h"

namespace Zorvo {
namespace {

// Holds the setting names already logged, one set per world, so a new world logs them again. The
// transparent std::less<> lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& Noted() {
  static engine::PerWorld<std::set<std::string, std::less<>>> noted;
  return *noted;
}

// Plain ASCII ranges instead of the <cctype> functions, which depend on the locale and are
// undefined for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsUpperOrDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); }
// Bytes of non-ASCII UTF-8 text fail here whether char is signed or not: they are either negative
// or above 126.
bool IsPrintableAscii(char c) { return c >= 32 && c <= 126; }

/// Exactly `length` characters, each accepted by `accepts`.
template <class Accepts>
bool OfLength(std::string_view text, std::size_t length, Accepts accepts) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!accepts(c)) return false;
  return true;
}

/// A host name (letters, digits, '-' and '.', not starting or ending with '.' or '-'),
/// or an IPv6 address in brackets.
bool IsHost(std::string_view host) {
  // Must come first, since front() and back() on an empty view are undefined.
  if (host.empty()) return false;
  if (host.front() == '[') {
    // Four characters is the shortest bracketed form, "[::]".
    if (host.size() < 4 || host.back() != ']') return false;
    // Checks the characters between the brackets, not how they are grouped; '.' is allowed for an
    // IPv4 tail.
    for (char c : host.substr(1, host.size() - 2))
      if (!IsDigit(c) && !((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) && c != ':' && c != '.') return false;
    return true;
  }
  if (host.front() == '.' || host.front() == '-' || host.back() == '.' || host.back() == '-') return false;
  for (char c : host)
    if (!IsLetter(c) && !IsDigit(c) && c != '-' && c != '.') return false;
  // Two dots in a row would mean an empty label inside the name.
  return host.find("..") == std::string_view::npos;
}

/// A port of 1 to 65535.
bool IsPort(std::string_view port) {
  // The limit of five digits also keeps the sum below 100000, so it cannot overflow. "70000" gets
  // through here and fails the range check; "00080" counts as 80.
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// Only `text` is folded to lower case, so `start` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != start[i]) return false;
  }
  return true;
}

// A constant expression, so it is ready before the static initialiser below uses it.
constexpr const char* kUrlRule = "must be an http or https URL with a host";

/// Declares the forms of the service settings with the engine's settings: a plain
/// static, since the forms are registered once per process.
const bool kFormsDeclared = [] {
  // The lambda captures nothing by reference that the stored check would need later: the check
  // calls a static function and the rule text is a literal.
  auto url = [](const char* name) {
    engine::AppSettings::DeclareForm(name,
                                     {[](std::string_view v) { return ServiceSettings::IsHttpUrl(v); }, kUrlRule});
  };
  for (const char* name :
       {"remote_config.base_url", "analytics.url", "connectivity.probe_url", "more_games.url", "rate_us.url",
        "cross_promo.base_url", "cross_promo.image_base_url", "social.facebook_page", "privacy_policy.url"})
    url(name);
  engine::AppSettings::DeclareForm(
      "support.mail_address",
      {[](std::string_view v) { return ServiceSettings::IsMailAddress(v); }, "must be a mail address (name@host)"});
  engine::AppSettings::DeclareForm("analytics.key",
                                   {[](std::string_view v) { return OfLength(v, 30, IsPrintableAscii); },
                                    "must be 30 printable ASCII characters", true});
  engine::AppSettings::DeclareForm("ads.application_key",
                                   {[](std::string_view v) { return OfLength(v, 8, IsLowerHex); },
                                    "must be 8 lower-case hexadecimal characters", true});
  engine::AppSettings::DeclareForm(
      "attribution.developer_key",
      {[](std::string_view v) { return OfLength(v, 22, IsLetter); }, "must be 22 letters", true});
  engine::AppSettings::DeclareForm("analytics_c.api_key",
                                   {[](std::string_view v) { return OfLength(v, 20, IsUpperOrDigit); },
                                    "must be 20 upper-case letters and digits", true});
  // Has no check function and no rule text, only the same final flag as the other keys.
  engine::AppSettings::DeclareForm("store.receipt_key", {nullptr, "", true});
  return true;
}();

}  // namespace

std::string ServiceSettings::Get(std::string_view name) {
  // Resource folders of tests and tools may not list the service settings at all.
  return engine::AppSettings::IsKnown(name) ? engine::AppSettings::Get(name) : std::string();
}

void ServiceSettings::NoteOffline(std::string_view name, std::string_view why) {
  // Looked up before anything is made: callers note the same setting again every few frames.
  auto& noted = Noted();
  // The first reason logged for a setting wins; a later call with another reason stays silent.
  if (noted.contains(name)) return;
  noted.emplace(name);
  engine::Log::Info("setting \"" + std::string(name) + "\" " + std::string(why));
}

bool ServiceSettings::IsMailAddress(std::string_view text) {
  // Splits at the first '@'. A second one lands in the host part, where IsHost refuses it, as it
  // does an empty host.
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  for (char c : text.substr(0, at))
    if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
  std::string_view host = text.substr(at + 1);
  // IsHost would accept a bracketed IPv6 address, so brackets are ruled out separately. A host
  // without a dot passes.
  return host.find('[') == std::string_view::npos && IsHost(host);
}

bool ServiceSettings::IsHttpUrl(std::string_view text) {
  // Covers the whole text, including the path and query, which are not examined any further below.
  for (char c : text)
    if (!IsPrintableAscii(c) || c == ' ') return false;
  std::size_t schemeEnd;
  if (StartsWithNoCase(text, "https://"))
    schemeEnd = 8;
  else if (StartsWithNoCase(text, "http://"))
    schemeEnd = 7;
  else
    return false;
  std::string_view rest = text.substr(schemeEnd);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;  // no user names or passwords in addresses
  std::string_view host = authority;
  // A port follows the last ':' outside an IPv6 address's brackets.
  std::size_t colon = authority.rfind(':');
  std::size_t bracket = authority.rfind(']');
  // In a bracketed address without a port the last ':' comes before the ']', so the authority
  // stays whole. A trailing ':' with nothing after it fails in IsPort.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    if (!IsPort(authority.substr(colon + 1))) return false;
    host = authority.substr(0, colon);
  }
  return IsHost(host);
}

}  // namespace Zorvo
