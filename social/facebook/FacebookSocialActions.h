#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "social/facebook/FacebookGraphRecords.h"

namespace Zorvo {

/// What a share posts: the link and picture addresses (unset when not given), the title
/// and the post's body.
struct ShareData {
  std::optional<std::string> link;
  std::string title;
  std::string postBody;
  std::optional<std::string> pictureUrl;
};

/// The player's actions on the social network: sharing a link (logging in first when
/// needed), inviting friends, sending and asking for items as app requests, and reading
/// and deleting the requests waiting for the player. Results come as static events,
/// raised only when they have subscribers; they live for the world: a subscriber keeps
/// its Subscription and leaves with it. Main thread only.
class FacebookSocialActions {
 public:
  using ItemCompletion = std::function<void(bool success)>;

  /// Shares the link now when logged in, else after the next log-in (replacing a waiting share).
  static void Share(const std::string& link, const std::string& title, const std::string& postBody,
                    const std::string& pictureURL);
  /// Sends an app invite to the app's users or to those who do not play yet (title cut
  /// to 50 characters, data to 255).
  static void Invite(const std::string& message, bool inviteAppUsers, const std::string& title,
                     const std::vector<std::string>& to, const std::string& data);
  /// Sends an item to the recipients; the completion (may be empty) gets the success.
  static void SendItem(const std::vector<std::string>& recipients, const std::string& itemId, const std::string& title,
                       const std::string& message, const std::string& itemData, ItemCompletion completion);
  /// Asks the recipients for an item; the completion (may be empty) gets the success.
  static void AskItem(const std::vector<std::string>& recipients, const std::string& itemId, const std::string& title,
                      const std::string& message, const std::string& itemData, ItemCompletion completion);
  /// Reads the requests waiting for the player; answered through OnItemsReceived.
  static void GetItems();
  /// Deletes a waiting request; answered through OnItemDeleted.
  static void DeleteItem(const std::string& id);
  /// The share waiting for a log-in.
  static const ShareData& delayedShareData();

  /// A share failed: the error text.
  static engine::Event<const std::string&>& OnShareFailed();
  static engine::Event<>& OnShareCanceled();
  /// A share completed: the post id.
  static engine::Event<const std::string&>& OnShareCompleted();
  /// An invite failed: the error text.
  static engine::Event<const std::string&>& OnInviteFailed();
  static engine::Event<>& OnInviteCanceled();
  /// An invite completed: the request id and the invited users' ids.
  static engine::Event<const std::string&, const std::vector<std::string>&>& OnInviteCompleted();
  /// The waiting requests (empty after a failure).
  static engine::Event<const std::vector<DatumFB>&>& OnItemsReceived();
  /// A delete's answer: the request id and whether it was deleted.
  static engine::Event<const std::string&, bool>& OnItemDeleted();
};

}  // namespace Zorvo
