/*
 * Keeps one shared record per user id for the current world and fills it from graph replies:
 * details, picture address, picture and names from two friends lists. Answers come through events,
 * and a failed details or picture answer can carry the error text where the id would be. Pictures
 * pass along a chain: FetchPicture falls back on FetchPictureUrl, whose answer event has
 * LoadPictureOnGotUrl as a built-in handler, which downloads and stores the picture and raises the
 * picture event. Both friends lists go through GetFriends, each with its own timed cache.
 */
#include "social/facebook/FacebookUserDetails.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "base/collections/CollectionsExtensions.h"
#include "engine/core/PerWorld.h"
#include "engine/time/Time.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookUtils.h"

namespace Zorvo {
namespace {

using Record = std::shared_ptr<FacebookUserDetails>;
using CE = CollectionsExtensions;

const char* const PARSE_FAILED = "Failed to parse response JSON";

// The fetching methods get their record through GetFromCacheOrCreate and change a cached one in
// place, so a caller still holding that record sees later replies too.
std::map<std::string, Record>& UsersCache() {
  static engine::PerWorld<std::map<std::string, Record>> cache;
  return *cache;
}

/// One friends list with the real time of its last successful read.
struct FriendsCache {
  FacebookUserDetails::Friends friends;
  double lastFetchedTime = 0;
};
FriendsCache& Playing() {
  static engine::PerWorld<FriendsCache> cache;
  return *cache;
}
FriendsCache& Invitable() {
  static engine::PerWorld<FriendsCache> cache;
  return *cache;
}

platform::ISocialNetworkSdk& Sdk() { return platform::SocialNetwork::Current(); }

/// The object under a key that must hold one; engine::JsonError otherwise.
const engine::JsonObject& RequiredObject(const engine::JsonObject& json, const std::string& key) {
  const engine::Json* value = json.Find(key);
  if (!value || !value->is_object())
    throw engine::JsonError(engine::JsonError::Kind::Access, "JSON key \"" + key + "\": expected an object",
                            std::nullopt, key);
  return value->AsObject();
}

/// The reply's "data" list; engine::JsonError when it is missing or another kind.
const engine::JsonArray& DataList(const engine::JsonObject& reply) {
  const engine::Json* data = reply.Find("data");
  if (!data || !data->is_array())
    throw engine::JsonError(engine::JsonError::Kind::Access, "JSON key \"data\": expected a list", std::nullopt,
                            "data");
  return data->AsArray();
}

// Ids must be unique within one list. For a repeat, emplace keeps the first name and reports
// false, and the throw reaches the handlers through GetFriends as a failed answer.
void AddFriend(FacebookUserDetails::Friends& friends, const std::string& id, const std::string& name) {
  if (!friends.emplace(id, name).second) throw std::invalid_argument("the friends list repeats the id " + id);
}

using FriendsEvent = FacebookUserDetails::FriendsEventType;

void Answer(FriendsEvent& event, const std::optional<std::string>& error, const FacebookUserDetails::Friends* friends) {
  if (event.HasHandlers()) event.Invoke(error, friends);
}

/// Reads one friends list from the graph unless the cache is fresh; `read` fills the
/// cleared list from the reply's entries.
void GetFriends(FriendsCache& cache, FriendsEvent& event, const std::string& path, bool clearBeforeReading,
                std::function<void(FacebookUserDetails::Friends&, const engine::JsonObject&)> read) {
  // No event is raised when nobody is logged in, so the caller gets no answer at all.
  if (!FacebookController::IsLoggedIn()) return;
  // An empty list never counts as fresh, so a player without friends causes a request on each
  // call. The limit itself is still fresh: a list read at second 100 and asked for at second 130
  // is 30 seconds old, and comes from the cache if the constant is 30 or more.
  if (!cache.friends.empty() && engine::Time::realtimeSinceStartup() - cache.lastFetchedTime <=
                                    FacebookUserDetails::FRIENDS_CACHE_TIME_IN_SECONDS) {
    Answer(event, std::nullopt, &cache.friends);
    return;
  }
  // From here until the reply is read, the public accessor of this list shows it empty, and an
  // error reply puts nothing back.
  cache.friends.clear();
  Sdk().GraphRequest(path, platform::GraphMethod::Get,
                     [&cache, &event, clearBeforeReading, read](const platform::GraphResult& result) {
                       if (result.error) return Answer(event, result.error, nullptr);
                       if (!result.result) return Answer(event, std::string(PARSE_FAILED), nullptr);
                       try {
                         // A second request can start while the first is open, since the list is
                         // empty then. With the flag set, each reply starts afresh, so ids from
                         // the first one do not make AddFriend throw on the second.
                         if (clearBeforeReading) cache.friends.clear();
                         for (const engine::Json& entry : DataList(*result.result)) {
                           if (!entry.is_object())
                             throw engine::JsonError(engine::JsonError::Kind::Access,
                                                     "JSON key \"data\": an entry is not an object");
                           read(cache.friends, entry.AsObject());
                         }
                         // Stamped after every entry was read, so the age counts from the reply
                         // and not from the request.
                         cache.lastFetchedTime = engine::Time::realtimeSinceStartup();
                         Answer(event, std::nullopt, &cache.friends);
                       } catch (const std::exception& e) {
                         Answer(event, std::string(e.what()), nullptr);
                       }
                     });
}

}  // namespace

// Null means that nothing is cached for the id; an empty id gives null without a look-up.
Record FacebookUserDetails::Get(const std::string& id) {
  if (id.empty()) return nullptr;
  auto it = UsersCache().find(id);
  return it == UsersCache().end() ? nullptr : it->second;
}

// A new record is not in the cache yet: the caller has to pass it to Store. Fetch relies on this,
// as a reply that throws halfway leaves no new, half-filled record behind.
Record FacebookUserDetails::GetFromCacheOrCreate(const std::string& id) {
  if (Record cached = Get(id)) return cached;
  auto record = std::make_shared<FacebookUserDetails>();
  record->id = id;
  return record;
}

// Empty texts and a null picture mean "not known here" and leave the stored value alone. The
// leaderboard passes only an id and a name, for instance, and a picture loaded earlier survives
// that. It also means that no field can be cleared through this overload.
Record FacebookUserDetails::Store(const std::string& id, const std::string& name, const std::string& firstName,
                                  const std::string& lastName, const Texture& picture) {
  Record record = GetFromCacheOrCreate(id);
  if (!name.empty()) record->name = name;
  if (!firstName.empty()) record->firstName = firstName;
  if (!lastName.empty()) record->lastName = lastName;
  if (picture) record->picture = picture;
  Store(record);
  return record;
}

// Puts the record under its own id, replacing another object already there; a null record is
// ignored.
void FacebookUserDetails::Store(const Record& record) {
  if (record) UsersCache()[record->id] = record;
}

// The details text goes into the query unchanged, so it must already have the form the graph's
// fields parameter takes.
void FacebookUserDetails::Fetch(const std::string& id, const std::string& details) {
  Sdk().GraphRequest("/" + id + "?fields=" + details, platform::GraphMethod::Get,
                     [](const platform::GraphResult& result) {
                       if (result.error) return OnDetailsResponse().Invoke(*result.error, nullptr);
                       if (!result.result) return OnDetailsResponse().Invoke(PARSE_FAILED, nullptr);
                       // Declared outside the try block so that the success events can be raised
                       // after it; an exception from one of their handlers is then not reported as
                       // a failed reply.
                       Record record;
                       try {
                         const auto& reply = result.result;
                         record = GetFromCacheOrCreate(CE::GetString(reply, "id", ""));
                         // A field is touched only when the reply holds its key, because the
                         // caller chooses the fields: asking for the locale alone must not wipe
                         // names already cached.
                         if (reply->Contains("first_name")) record->firstName = CE::GetString(reply, "first_name", "");
                         if (reply->Contains("last_name")) record->lastName = CE::GetString(reply, "last_name", "");
                         if (reply->Contains("locale")) record->locale = CE::GetString(reply, "locale", "");
                         if (reply->Contains("gender")) {
                           std::string gender = CE::GetString(reply, "gender", "");
                           // std::tolower is undefined for negative values other than EOF, which a
                           // plain char can hold for non-ASCII bytes, hence the unsigned char.
                           // "Female" becomes "female" and matches; a text that matches neither
                           // word leaves the gender as it was.
                           std::transform(gender.begin(), gender.end(), gender.begin(),
                                          [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                           if (gender == "female") record->gender = GameState::Gender::Female;
                           if (gender == "male") record->gender = GameState::Gender::Male;
                         }
                         if (auto range = CE::GetDictionary(reply, "age_range")) {
                           // The current value serves as the fallback, so a range holding only a
                           // min of 21 sets minAge and keeps maxAge.
                           record->minAge = CE::GetIntFromJson(range, "min", record->minAge);
                           record->maxAge = CE::GetIntFromJson(range, "max", record->maxAge);
                         }
                       } catch (const std::exception& e) {
                         return OnDetailsResponse().Invoke(e.what(), nullptr);
                       }
                       // Stored before the events are raised, so a handler that calls Get with
                       // this id finds the new details. The local shared pointer keeps the raw
                       // pointer valid during both calls.
                       Store(record);
                       OnDetailsResponse().Invoke(record->id, record.get());
                       OnFetchedUserDetails().Invoke(*record);
                     });
}

void FacebookUserDetails::FetchPicture(const std::string& id, int width, int height) {
  // A cached picture is the answer whatever its size; width and height count only when the address
  // has to be requested.
  if (Record cached = Get(id); cached && cached->picture) {
    OnPictureResponse().Invoke(id, cached->picture);
    return;
  }
  // Ids of five characters or fewer are refused without a request: "12345" gets the error answer,
  // while "123456" goes on.
  if (id.size() > 5) {
    FetchPictureUrl(id, width, height);
  } else {
    OnPictureResponse().Invoke("Invalid id", nullptr);
  }
}

// Raising the address event also starts the picture's download through its built-in handler, even
// when the address came from the cache.
void FacebookUserDetails::FetchPictureUrl(const std::string& id, int width, int height) {
  if (Record cached = Get(id); cached && !cached->pictureUrl.empty()) {
    OnPictureUrlResponse().Invoke(id, cached->pictureUrl);
    return;
  }
  Sdk().GraphRequest(FacebookUtils::GetPictureURL(id, width, height), platform::GraphMethod::Get,
                     [id](const platform::GraphResult& result) {
                       if (result.error) return OnPictureUrlResponse().Invoke(*result.error, std::nullopt);
                       std::optional<std::string> url;
                       try {
                         url = FacebookUtils::DeserializePictureURLString(result.rawText);
                       } catch (const std::exception& e) {
                         // A reply of another shape is the caller's error, not the SDK's exception.
                         return OnPictureUrlResponse().Invoke(e.what(), std::nullopt);
                       }
                       // An unset address is stored as an empty text, which the test at the top of
                       // this method takes as not known, so the next call asks the graph again.
                       Record record = GetFromCacheOrCreate(id);
                       record->pictureUrl = url.value_or("");
                       Store(record);
                       OnPictureUrlResponse().Invoke(id, url);
                     });
}

void FacebookUserDetails::LoadPictureOnGotUrl(const std::string& returnValue, const std::optional<std::string>& url) {
  // Without an address, returnValue may be an error text instead of an id, so it is only passed on
  // here and never used as a cache key.
  if (!url || url->empty()) {
    OnPictureResponse().Invoke(returnValue, nullptr);
    return;
  }
  // If the download yields a null picture, Store keeps the earlier one while the handlers still
  // get the null.
  FacebookUtils::LoadPictureFromUrl(*url, [returnValue](const std::string&, const Texture& picture) {
    Store(returnValue, "", "", "", picture);
    OnPictureResponse().Invoke(returnValue, picture);
  });
}

void FacebookUserDetails::GetPlayingFriends() {
  GetFriends(Playing(), OnPlayingFriendsResponse(), "/" + Sdk().AppId() + "/scores?fields=user", true,
             [](Friends& friends, const engine::JsonObject& entry) {
               const engine::JsonObject& user = RequiredObject(entry, "user");
               // The CE getters work on a shared dictionary, so the user's object is copied into
               // one.
               auto shared = std::make_shared<engine::JsonObject>(user);
               const std::string id = CE::GetString(shared, "id", "");
               const std::string name = CE::GetString(shared, "name", "");
               // Comes before the record is touched, so a repeated id throws without renaming the
               // cached user.
               AddFriend(friends, id, name);
               Record record = GetFromCacheOrCreate(id);
               record->name = name;
               Store(record);
             });
}

void FacebookUserDetails::GetInvitableFriends() {
  GetFriends(Invitable(), OnInvitableFriendsResponse(), "/me/invitable_friends?limit=300", false,
             [](Friends& friends, const engine::JsonObject& entry) {
               auto shared = std::make_shared<engine::JsonObject>(entry);
               const std::string id = CE::GetString(shared, "id", "");
               const std::string name = CE::GetString(shared, "name", "");
               AddFriend(friends, id, name);
               // Both "picture" and the "data" inside it must be objects; an entry lacking either
               // one fails the whole answer.
               auto pictureData =
                   std::make_shared<engine::JsonObject>(RequiredObject(RequiredObject(entry, "picture"), "data"));
               Record record = GetFromCacheOrCreate(id);
               record->name = name;
               // Written straight into the record, so an absent name empties the field, unlike in
               // Store. The picture address kept below later spares FetchPictureUrl a graph
               // request.
               record->firstName = CE::GetString(shared, "first_name", "");
               record->lastName = CE::GetString(shared, "last_name", "");
               record->pictureUrl = CE::GetString(pictureData, "url", "");
               Store(record);
             });
}

// Hands out the cached list itself, which a later read clears and refills; copy it to keep its
// entries.
const FacebookUserDetails::Friends& FacebookUserDetails::PlayingFriends() { return Playing().friends; }

const FacebookUserDetails::Friends& FacebookUserDetails::InvitableFriends() { return Invitable().friends; }

engine::Event<const FacebookUserDetails&>& FacebookUserDetails::OnFetchedUserDetails() {
  static engine::PerWorldEvent<const FacebookUserDetails&> event;
  return event;
}

engine::Event<const std::string&, const std::optional<std::string>&>& FacebookUserDetails::OnPictureUrlResponse() {
  static engine::PerWorldEvent<const std::string&, const std::optional<std::string>&> event;
  // Every picture-URL answer leads to a download: the first handler of each world.
  static engine::PerWorld<engine::Subscription> loader;
  // One flag per world, so the loader is attached on the first call. Without it, each call would
  // subscribe again and the loader would lose its place ahead of the other handlers. Raising and
  // subscribing both go through this accessor, so the loader is there before either happens.
  static engine::PerWorld<bool> wired(false);
  if (!*wired) {
    *wired = true;
    *loader = event.Subscribe(&FacebookUserDetails::LoadPictureOnGotUrl);
  }
  return event;
}

engine::Event<const std::string&, const FacebookUserDetails*>& FacebookUserDetails::OnDetailsResponse() {
  static engine::PerWorldEvent<const std::string&, const FacebookUserDetails*> event;
  return event;
}

engine::Event<const std::string&, const FacebookUserDetails::Texture&>& FacebookUserDetails::OnPictureResponse() {
  static engine::PerWorldEvent<const std::string&, const Texture&> event;
  return event;
}

FacebookUserDetails::FriendsEventType& FacebookUserDetails::OnPlayingFriendsResponse() {
  static engine::PerWorldEvent<const std::optional<std::string>&, const Friends*> event;
  return event;
}

FacebookUserDetails::FriendsEventType& FacebookUserDetails::OnInvitableFriendsResponse() {
  static engine::PerWorldEvent<const std::optional<std::string>&, const Friends*> event;
  return event;
}

}  // namespace Zorvo
