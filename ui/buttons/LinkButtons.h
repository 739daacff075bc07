#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// A plain component whose Clicked runs on each click of the engine button on its object,
/// wired when it first becomes active, for the component's life (a missing engine button
/// is logged as a layout error).
class StartWiredButton : public ZorvoBehaviour {
 public:
  /// The click's action.
  virtual void Clicked() = 0;

  void OnStart() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }

 private:
  engine::Ref<engine::Button> button_;
  engine::Subscription clickListener_;
};

/// Opens its `url` with the platform's link opener when the engine button on its object is
/// clicked.
class UrlButton : public StartWiredButton {
 public:
  std::string url;

  /// Asks the platform to open `url`.
  void OpenUrl();

  void Clicked() override { OpenUrl(); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Opens the privacy-policy page, the setting "privacy_policy.url" (empty: nothing opens,
/// which the log says once).
class PrivacyPolicyButton : public NormalButton {
 public:
  /// Asks the platform to open the privacy-policy page.
  void OnClick() override;
};

/// The cross-promotion button: when it first becomes active it wires the engine button on
/// its object to OpenUrl, which opens the maker's store page, the setting "more_games.url"
/// (empty: nothing opens, which the log says once).
class MoreGamesButton : public StartWiredButton {
 public:
  /// The maker's store page; the game also links its cross-promotion notification to it.
  static std::string URL();
  /// Asks the platform to open URL().
  static void OpenUrl();

  void Clicked() override { OpenUrl(); }
};

/// The rate button: when it first becomes active it wires the engine button on its object
/// to OpenUrl, which opens this app's store page, the setting "rate_us.url", and the first
/// time the page opens marks GameState::RatedGame and saves. Nothing opened (an empty or
/// refused link) marks nothing.
class RateUsButton : public StartWiredButton {
 public:
  /// This app's page in the store.
  static std::string url();
  /// Opens url(); the first link handed over marks RatedGame and saves.
  static void OpenUrl();

  void Clicked() override { OpenUrl(); }
};

/// The like button: a click opens the maker's page on the social network
/// (SocialConfig::FACEBOOK_PAGE, the setting "social.facebook_page"), and the first time the
/// page opens marks GameState::OpenedFacebook and saves. Nothing opened marks nothing.
class LikeUsButton : public SimpleButton {
 public:
  /// Opens the maker's social-network page; the first link handed over marks and saves.
  void OnClick() override;
};

/// Writes a support mail: at creation it builds a "mailto:" link to the setting
/// "support.mail_address" whose subject names the game, the kind of mail and the version,
/// and whose body gives the player's code and the device; a click opens it. The first
/// feedback mail marks GameState::SentFeedback and saves.
class SupportMailButton : public SimpleButton {
 public:
  /// The kinds of mail, named in the subject.
  enum class SupportType { Feedback = 0, Support = 1, Purchase = 2 };

  SupportType supportType = SupportType::Feedback;
  /// Puts the game's long title in the subject.
  bool useLongTile = false;
  /// The mail link, built at creation (empty without a support address).
  std::string url;

  /// The text with " ", ":", "(", ")", "+", "/", "-", '"' and line breaks replaced, in that
  /// order, by their percent codes; every other character stays as it is.
  static std::string Escape(std::string_view text);
  /// The game's title: its long one (the setting "app.long_title") or its name (World::applicationName).
  static std::string Title(bool longTitle);
  /// The subject: `title`, " - ", the kind's name, " (", `version`, ")".
  static std::string Subject(std::string_view title, SupportType type, std::string_view version);
  /// The body: "User code: ", the player's code, "\nDevice: " and the device's name.
  static std::string Body();
  /// The link: "mailto:", `address`, "?subject=", the escaped subject, "&body=", the escaped body.
  static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

  void OnCreate() override;
  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;
};

constexpr engine::EnumMember<SupportMailButton::SupportType> kSupportTypeMembers[] = {
    {"Feedback", SupportMailButton::SupportType::Feedback},
    {"Support", SupportMailButton::SupportType::Support},
    {"Purchase", SupportMailButton::SupportType::Purchase}};
constexpr std::span<const engine::EnumMember<SupportMailButton::SupportType>> EnumMembers(
    SupportMailButton::SupportType) {
  return kSupportTypeMembers;
}

}  // namespace Zorvo
