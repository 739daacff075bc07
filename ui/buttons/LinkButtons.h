#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// Opens its `url` with the platform's link opener when the engine button on its object is
/// clicked (wired when it first becomes active, for the component's life).
class UrlButton : public ZorvoBehaviour {
 public:
  std::string url;

  /// Asks the platform to open `url`.
  void OpenUrl();

  void OnStart() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Button> button_;
  engine::Subscription clickListener_;
};

/// Opens the privacy-policy page, the setting "privacy_policy.url" (empty: nothing opens,
/// which the log says once).
class PrivacyPolicyButton : public NormalButton {
 public:
  /// Asks the platform to open the privacy-policy page.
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
