/*
 * Turns clicks into links handed to the platform's opener. Most addresses come from service
 * settings, read when the link is needed, and pass through one helper that handles an empty
 * setting; the rate and like buttons mark the game state only when that helper reports success.
 * The support button differs: it composes its mail link once at creation, from subject and body
 * parts that are escaped as they are joined, and a click opens the stored result.
 */
#include "ui/buttons/LinkButtons.h"

#include <utility>

#include "base/settings/ServiceSettings.h"
#include "core/analytics/BI.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "platform/device/LinkOpener.h"
#include "social/gameservices/SocialConfig.h"
#include "ui/text/StaticTexts.h"

namespace Zorvo {
namespace {

constexpr const char* kPrivacySetting = "privacy_policy.url";
constexpr const char* kSupportSetting = "support.mail_address";
constexpr const char* kLongTitleSetting = "app.long_title";
constexpr const char* kMoreGamesSetting = "more_games.url";
constexpr const char* kRateSetting = "rate_us.url";
constexpr const char* kPageSetting = "social.facebook_page";

/// Opens `link`, the value of `setting`; an empty one opens nothing and the log says once
/// that `button` opens nothing. True when the link was handed over.
bool OpenSettingLink(const std::string& link, const char* setting, std::string_view button) {
  if (link.empty()) {
    // The setting's name goes along with the button's, so the log entry shows which value to fill
    // in.
    ServiceSettings::NoteOffline(setting, "is empty: the " + std::string(button) + " button opens nothing");
    return false;
  }
  return platform::LinkOpener::Open(link);
}

/// Sets `flag` of the game state and saves, unless it is already set.
void MarkAndSave(bool GameState::*flag) {
  GameState& state = GameState::Instance();
  // Leaving early keeps later clicks from saving the game again for a flag that is already set.
  if (state.*flag) return;
  state.*flag = true;
  GameStateManager::Save();
}

}  // namespace

void StartWiredButton::OnStart() {
  // The listener holds a reference instead of a bare `this` and tests it before the call, so a
  // click that finds the component gone does nothing.
  detail::WireButton(*this, button_, clickListener_, [self = engine::Ref<StartWiredButton>(this)] {
    if (self) self->Clicked();
  });
}

void UrlButton::OpenUrl() { platform::LinkOpener::Open(url); }

void UrlButton::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("url", url);
}

void PrivacyPolicyButton::OnClick() {
  OpenSettingLink(ServiceSettings::Get(kPrivacySetting), kPrivacySetting, "privacy-policy");
}

std::string MoreGamesButton::URL() { return ServiceSettings::Get(kMoreGamesSetting); }

void MoreGamesButton::OpenUrl() { OpenSettingLink(URL(), kMoreGamesSetting, "more-games"); }

std::string RateUsButton::url() { return ServiceSettings::Get(kRateSetting); }

void RateUsButton::OpenUrl() {
  // The link must be opened first: its result decides whether the player counts as having rated.
  if (OpenSettingLink(url(), kRateSetting, "rate")) MarkAndSave(&GameState::RatedGame);
}

void LikeUsButton::OnClick() {
  if (OpenSettingLink(SocialConfig::FACEBOOK_PAGE(), kPageSetting, "like")) MarkAndSave(&GameState::OpenedFacebook);
}

std::string SupportMailButton::Escape(std::string_view text) {
  // Each code is "%" and the character's ASCII value in hex, so "Support (1.2)" becomes
  // "Support%20%281.2%29".
  static constexpr std::pair<char, const char*> kReplacements[] = {{' ', "%20"}, {':', "%3A"}, {'(', "%28"},
                                                                   {')', "%29"}, {'+', "%2B"}, {'/', "%2F"},
                                                                   {'-', "%2D"}, {'"', "%22"}, {'\n', "%0A"}};
  // One pass gives what the replacements in their order give: none of them brings back a
  // character that a later one replaces ("%" and the hex digits are never replaced).
  std::string out;
  // This is only a starting size: each replaced character grows from one to three, and the string
  // expands as needed.
  out.reserve(text.size());
  for (char c : text) {
    const char* code = nullptr;
    // The characters in the table are distinct, so at most one entry matches and the loop needs no
    // early exit.
    for (const auto& [from, to] : kReplacements)
      if (c == from) code = to;
    if (code)
      out += code;
    else
      out += c;
  }
  return out;
}

std::string SupportMailButton::Title(bool longTitle) {
  const std::string& name = engine::World::Current().applicationName();
  if (!longTitle) return name;
  const std::string title = ServiceSettings::Get(kLongTitleSetting);
  // An unset long title falls back to the application name, so the subject does not start with an
  // empty title.
  return title.empty() ? name : title;
}

std::string SupportMailButton::Subject(std::string_view title, SupportType type, std::string_view version) {
  // For example, title "Game", kind Feedback and version "1.2" give "Game - Feedback (1.2)".
  return std::string(title) + " - " + engine::EnumName(type) + " (" + std::string(version) + ")";
}

std::string SupportMailButton::Body() {
  // An unknown device name leaves the "Device: " label with nothing after it.
  return "User code: " + TestIdHashText::GetUserCode(true, false, false) +
         "\nDevice: " + BI::GetDeviceName().value_or(std::string());
}

std::string SupportMailButton::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  // Subject and body must arrive here unescaped: escaping happens once, at this point, and turns
  // the body's line break into "%0A". The address is inserted as it stands.
  return "mailto:" + std::string(address) + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

void SupportMailButton::OnCreate() {
  SimpleButton::OnCreate();
  const std::string address = ServiceSettings::Get(kSupportSetting);
  if (address.empty()) {
    // An empty url is the sign OnClick uses to log the missing address instead of opening a link.
    url.clear();
    return;
  }
  // The link is fixed from here on; changing supportType or useLongTile later does not alter it.
  url = MailLink(address, Subject(Title(useLongTile), supportType, CurrentBundleVersion::version), Body());
}

void SupportMailButton::OnClick() {
  if (url.empty())
    ServiceSettings::NoteOffline(kSupportSetting, "is empty: the support buttons write no mail");
  else
    platform::LinkOpener::Open(url);
  if (supportType == SupportType::Feedback && !GameState::Instance().SentFeedback) {
    GameState::Instance().SentFeedback = true;
    GameStateManager::Save();
  }
}

void SupportMailButton::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("supportType", supportType);
  v("useLongTile", useLongTile);
}

// StartWiredButton has no entry because it is abstract: its Clicked is pure virtual.
ENGINE_REGISTER_TYPE(UrlButton, "Zorvo.UrlButton");
ENGINE_REGISTER_TYPE(PrivacyPolicyButton, "Zorvo.PrivacyPolicyButton");
ENGINE_REGISTER_TYPE(SupportMailButton, "Zorvo.SupportMailButton");
ENGINE_REGISTER_TYPE(MoreGamesButton, "Zorvo.MoreGamesButton");
ENGINE_REGISTER_TYPE(RateUsButton, "Zorvo.RateUsButton");
ENGINE_REGISTER_TYPE(LikeUsButton, "Zorvo.LikeUsButton");

}  // namespace Zorvo
