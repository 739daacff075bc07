#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/state/GameState.h"
#include "core/web/WWWUtils.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// What the game knows of one social-network user, and the world-wide cache of these
/// records, filled piece by piece from the graph: names from the score board and friend
/// lists, details from Fetch, the picture URL and the picture from the picture requests.
/// The answers come as static events whose first argument is the user id on success and
/// an error text on failure (the data then null); the records handed out are transient.
/// The events live for the world: a subscriber keeps its Subscription and leaves with it.
/// Main thread only.
class FacebookUserDetails {
 public:
  using Texture = WWWUtils::Texture;
  /// Friends by id: their names.
  using Friends = std::map<std::string, std::string>;
  /// A friends answer: the error (unset on success) and the friends (null on failure).
  using FriendsEventType = engine::Event<const std::optional<std::string>&, const Friends*>;

  /// Real seconds for which a friends list is answered from memory.
  static constexpr float FRIENDS_CACHE_TIME_IN_SECONDS = 120;

  std::string id;
  std::string name;
  std::string firstName;
  std::string lastName;
  GameState::Gender gender = GameState::Gender::Unknown;
  std::string locale;
  int minAge = 0;
  int maxAge = 0;
  std::string pictureUrl;
  Texture picture;

  /// The cached record of the id; null for an empty id or one not cached.
  static std::shared_ptr<FacebookUserDetails> Get(const std::string& id);
  /// The cached record, or a new one with that id (not stored).
  static std::shared_ptr<FacebookUserDetails> GetFromCacheOrCreate(const std::string& id);
  /// The record of the id (cached or new) with each non-empty text and a set picture
  /// replacing its value, put into the cache.
  static std::shared_ptr<FacebookUserDetails> Store(const std::string& id, const std::string& name,
                                                    const std::string& firstName, const std::string& lastName,
                                                    const Texture& picture);
  /// Puts the record into the cache under its id.
  static void Store(const std::shared_ptr<FacebookUserDetails>& record);

  /// Asks for the listed fields of a user (comma-separated); answered through OnDetailsResponse.
  static void Fetch(const std::string& id, const std::string& details);
  /// The user's picture: from the cache, else through its URL; answered through OnPictureResponse.
  static void FetchPicture(const std::string& id, int width, int height);
  /// The user's picture URL: from the cache, else from the graph; answered through OnPictureUrlResponse.
  static void FetchPictureUrl(const std::string& id, int width, int height);
  /// The player's friends who play, cached for 120 s; answered through OnPlayingFriendsResponse.
  static void GetPlayingFriends();
  /// The friends who can be invited, cached for 120 s; answered through OnInvitableFriendsResponse.
  static void GetInvitableFriends();
  /// Downloads the picture of an answered URL; an empty URL passes the answer on with no picture.
  static void LoadPictureOnGotUrl(const std::string& returnValue, const std::optional<std::string>& url);

  /// The friends lists as last read.
  static const Friends& PlayingFriends();
  static const Friends& InvitableFriends();

  /// A record was filled from a details reply.
  static engine::Event<const FacebookUserDetails&>& OnFetchedUserDetails();
  /// The id (or an error text) and the picture URL (unset on failure).
  static engine::Event<const std::string&, const std::optional<std::string>&>& OnPictureUrlResponse();
  /// The id asked for (or an error text) and the details or null.
  static engine::Event<const std::string&, const FacebookUserDetails*>& OnDetailsResponse();
  /// The id (or an error text) and the picture or null.
  static engine::Event<const std::string&, const Texture&>& OnPictureResponse();
  /// The answers of the two friends lists.
  static FriendsEventType& OnPlayingFriendsResponse();
  static FriendsEventType& OnInvitableFriendsResponse();
};

}  // namespace Zorvo
