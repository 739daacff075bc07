#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state/ProtoWire.h"
#include "core/state/StateTables.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {

/// The byte forms a nested record of the save file shares; R supplies its own writer,
/// `static void Serialize(ProtoWriter&, const R&)`. Readers fail with ProtoError on
/// malformed bytes; they do not check required fields.
template <class R>
struct ProtoRecord {
  /// The record's bytes.
  static std::string SerializeToBytes(const R& instance);
  /// The byte count as a varint, then the bytes.
  static void SerializeLengthDelimited(ProtoWriter& stream, const R& instance);
  /// A new record read up to the end of the stream (or of the bytes).
  static R Deserialize(ProtoReader& stream);
  /// Fills an existing record up to the end of the stream.
  static void Deserialize(ProtoReader& stream, R& instance);
  /// A new record read from the bytes (which it does not keep).
  static R Deserialize(std::string_view bytes);
  /// Fills an existing record from the bytes.
  static void Deserialize(std::string_view bytes, R& instance);
  /// Reads a varint byte count, then fields until that many bytes are consumed.
  static R DeserializeLengthDelimited(ProtoReader& stream);
  /// The same into an existing record.
  static void DeserializeLengthDelimited(ProtoReader& stream, R& instance);
  /// Reads fields until `length` bytes are consumed.
  static R DeserializeLength(ProtoReader& stream, int length);
  /// The same into an existing record.
  static void DeserializeLength(ProtoReader& stream, int length, R& instance);
};

/// The persisted state of the player and of the install: one record, the current one
/// reached through GameState::Instance(), whose fields every subsystem reads and writes
/// directly. GameStateManager::Save writes it to the save file; its byte form is a
/// Protocol Buffers message (see the Serialize/Deserialize operations).
///
/// A text that may be null is a std::optional<std::string> (null texts are not written).
/// Times are unix seconds (UTC) in doubles, whole seconds.
///
/// Four repeated fields are used between a load and the next save through per-world
/// tables owned by the class: IAPIds, Timeouts, ZorvoGamesOwned, RvsWatchedPerItem.
/// Init (through AfterDeserialization) fills them from the fields; BeforeSerialization
/// writes them back. Constructing any record empties them.
///
/// Main thread only. The current record is owned by the class: a reference from
/// Instance() is transient and must not be kept across a load or a Delete.
class GameState {
 public:
  enum class Gender : int32_t { Unknown = 0, Female = 1, Male = 2 };
  enum class LoginStatus : int32_t { Unknown = 0, Login = 1, DontLogin = 2 };
  /// A new record holds 0, which is no member, until a new state sets Stranger.
  enum class ShopEngagementType : int32_t { Stranger = 1, Visitor = 2, Sharer = 3, Buyer = 4, RealBuyer = 10 };
  enum class NotificationsRequestPlacement : int32_t { TimedGift = 1 };

  /// One of the maker's other games recorded as owned.
  struct OwnedGame : ProtoRecord<OwnedGame> {
    OwnedGame() = default;
    /// A game and its version text.
    OwnedGame(std::optional<std::string> game, std::optional<std::string> version)
        : Game(std::move(game)), Version(std::move(version)) {}

    std::optional<std::string> Game;     // required when written
    std::optional<std::string> Version;  // required when written

    /// Writes the fields to the stream; ProtoRequiredFieldError when Game or Version is null.
    static void Serialize(ProtoWriter& stream, const OwnedGame& instance);
  };

  /// A persisted timeout: its end time in unix seconds, 0 = not set.
  struct Timeout : ProtoRecord<Timeout> {
    Timeout() = default;
    /// A timeout ending at `time` unix seconds.
    Timeout(std::optional<std::string> id, double time) : Id(std::move(id)), Time(time) {}

    std::optional<std::string> Id;  // required when written
    double Time = 0;

    /// Writes the fields to the stream; ProtoRequiredFieldError when Id is null.
    static void Serialize(ProtoWriter& stream, const Timeout& instance);
  };

  /// Rewarded videos watched for one item.
  struct RVItem : ProtoRecord<RVItem> {
    RVItem() = default;
    /// An item and its count of watched videos.
    RVItem(std::optional<std::string> id, uint32_t rvsWatched) : Id(std::move(id)), RvsWatched(rvsWatched) {}

    std::optional<std::string> Id;  // required when written
    uint32_t RvsWatched = 0;

    /// Writes the fields to the stream; ProtoRequiredFieldError when Id is null.
    static void Serialize(ProtoWriter& stream, const RVItem& instance);
  };

  /// A fresh record: lists empty; LastUtcTime, MatchingDeviceTime and StateSaveTime the
  /// current unix time; everything else zero, false or null. Also sets LocalToday to 0
  /// and empties the four lookup tables.
  GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // ---- persisted fields, by field number ----
  uint32_t StateVersion = 0;                                                   // 1
  std::optional<std::string> Version;                                          // 2, required when written
  bool NewVersion = false;                                                     // 3
  std::optional<std::string> OldVersion;                                       // 4
  std::vector<OwnedGame> _ZorvoGamesOwned;                                     // 5, mirrored by ZorvoGamesOwned
  std::optional<std::string> TestId;                                           // 6
  std::optional<std::string> UserId;                                           // 7, personal data
  std::optional<std::string> Udid;                                             // 8, personal data
  std::optional<std::string> Adid;                                             // 9
  Gender UserGender = Gender::Unknown;                                         // 10
  uint32_t MinAge = 0;                                                         // 11, 0 = unknown
  uint32_t MaxAge = 0;                                                         // 12, 0 = unknown
  std::optional<std::string> CountryCode;                                      // 13
  std::vector<std::string> _IapIds;                                            // 16, mirrored by IAPIds
  uint32_t Visits = 0;                                                         // 17
  bool IsSoundEnabled = false;                                                 // 18
  bool IsMusicEnabled = false;                                                 // 19
  std::optional<std::string> SelectedLanguage;                                 // 20
  uint32_t FtueIndex = 0;                                                      // 21
  bool IsNotificationsDisabled = false;                                        // 22
  bool IsVibrationDisabled = false;                                            // 23
  double InstallTime = 0;                                                      // 24
  bool RatedGame = false;                                                      // 25
  bool SentFeedback = false;                                                   // 26
  bool OpenedFacebook = false;                                                 // 27
  bool LoggedInToFacebook = false;                                             // 28
  bool LoggedInToGameCenter = false;                                           // 29
  bool LoggedInToGooglePlay = false;                                           // 30
  LoginStatus ShouldLoginToGooglePlay = LoginStatus::Unknown;                  // 31
  ShopEngagementType ShopEngagement = ShopEngagementType{0};                   // 32
  bool GiveRewardToFacebookLogin = false;                                      // 33
  bool SyncToCloud = false;                                                    // 34
  std::vector<NotificationsRequestPlacement> NotificationsPermissionRequests;  // 35
  double LastShareGameTime = 0;                                                // 36
  double LastShareScoreTime = 0;                                               // 37
  uint32_t Coins = 0;                                                          // 38
  uint32_t Xp = 0;                                                             // 39
  uint32_t XpLevel = 0;                                                        // 40
  float XpProgress = 0;                                                        // 41
  uint32_t TotalCoinsEarned = 0;                                               // 42
  uint32_t TotalCoinsSpent = 0;                                                // 43
  std::optional<std::string> SavedJsonConfig;                                  // 45
  uint32_t MessageId = 0;                                                      // 46
  std::vector<std::string> ShownTutorials;                                     // 47
  std::vector<std::string> ShownComics;                                        // 48
  double LastVisitDate = 0;                                                    // 49, unix seconds, start of a local day
  bool FirstVisitToday = false;                                                // 50
  uint32_t ConsecutiveDailyVisits = 0;                                         // 51
  std::vector<std::shared_ptr<Timeout>> _Timeouts;                             // 52, mirrored by Timeouts
  std::vector<std::string> BoughtPacks;                                        // 53
  uint32_t DailyVisitsNumber = 0;                                              // 54
  uint32_t RemoteGiftId = 0;                                                   // 55
  bool GotUtcTime = false;                                                     // 56
  double LastUtcTime = 0;                                                      // 57
  double MatchingDeviceTime = 0;                                               // 58
  double StateSaveTime = 0;                                                    // 59
  double GamePauseTime = 0;                                                    // 60
  uint32_t TotalTaps = 0;                                                      // 61
  uint32_t TotalMonstersKilled = 0;                                            // 62
  uint32_t TotalCoinsCollected = 0;                                            // 63
  uint32_t MaxStage = 0;                                                       // 64
  uint32_t _Games = 0;                                                         // 65, the property Games
  std::optional<std::string> EquippedGun;                                      // 66
  std::vector<std::string> UnlockedItems;                                      // 67
  std::vector<RVItem> _RvsWatchedPerItem;                                      // 68, mirrored by RvsWatchedPerItem
  bool IsFreeContinueOwned = false;                                            // 69
  bool IsNoAdsOwned = false;                                                   // 70
  uint32_t MaxEntitiesHandled = 0;                                             // 71
  uint32_t LastGameHavingFunShown = 0;                                         // 72

  // ---- not persisted ----
  /// Set by Init: Visits < 2.
  bool FirstSession = false;
  /// Unix seconds of the start of the current local day, set at load; 0 after construction.
  static engine::PerWorld<double> LocalToday;

  // ---- lookup tables (each new world starts them empty) ----
  /// Records of store purchases (mirrors _IapIds).
  static engine::PerWorld<StateSet> IAPIds;
  /// Persisted timeouts by id (mirrors _Timeouts; the same objects the list holds).
  static engine::PerWorld<StateTable<std::shared_ptr<Timeout>>> Timeouts;
  /// Game name to its version text (mirrors _ZorvoGamesOwned); a null version fails the next save.
  static engine::PerWorld<StateTable<std::optional<std::string>>> ZorvoGamesOwned;
  /// Item id to rewarded videos watched (mirrors _RvsWatchedPerItem).
  static engine::PerWorld<StateTable<int32_t>> RvsWatchedPerItem;

  /// Raised by Init. The subscription ends the handler.
  static engine::PerWorldEvent<> OnStateLoaded;

  // ---- process-wide operations ----
  /// The current state; when none is set, GameStateManager::Load() runs first. Transient.
  static GameState& Instance();
  /// Whether a current state is set; never loads.
  static bool IsInitialized();
  /// _Games of Instance().
  static int Games();
  /// Sets _Games of Instance().
  static void SetGames(int games);
  /// Narrows the age range of Instance() from below.
  static void UpdateMinAge(int age);
  /// Narrows the age range of Instance() from above.
  static void UpdateMaxAge(int age);

  /// Makes `state` the current one (GameStateManager); null drops the current state.
  static void SetInstance(std::unique_ptr<GameState> state);
  /// The current state without loading, or nullptr (transient).
  static GameState* TryInstance();

  // ---- operations of a record ----
  /// This start updated from a version before `version` (texts compared by character).
  bool HasUpdatedFromBeforeVersion(std::string_view version) const;
  /// This start updated from a version before or equal to `version`.
  bool HasUpdatedFromBeforeOrAtVersion(std::string_view version) const;
  /// This start updated from a version after `version`.
  bool HasUpdatedFromAfterVersion(std::string_view version) const;
  /// This start updated from a version after or equal to `version`.
  bool HasUpdatedFromAfterOrAtVersion(std::string_view version) const;
  /// Version orders before or equal to `version` (a null Version orders first).
  bool IsBeforeOrAtVersion(std::string_view version) const;
  /// Version orders after or equal to `version`.
  bool IsAfterOrAtVersion(std::string_view version) const;

  /// Tables from fields, FirstSession, then OnStateLoaded. Throws when an element lacks its key.
  void Init();
  /// Fields to tables; called by Init.
  void AfterDeserialization();
  /// Tables to fields; called before every save. Throws when a game's version is null.
  void BeforeSerialization();
  /// Called for every new state; nothing to set in this game.
  void SetupDefaultValues() {}
  /// Tutorial bookkeeping hook; nothing to do in this game.
  void RegisterShownTutorials() {}
  /// Saves to the game's server: there is none, so nothing happens.
  void SaveToServer(bool force) { (void)force; }
  /// Deletes the server's copy: nothing happens.
  void DeleteFromServer() {}
  /// Takes data from the server: nothing happens.
  void LoadDataFromServer(const std::map<std::string, std::string>& data) { (void)data; }
  /// Saves to the server after a login: nothing happens.
  void SaveToServerOnLoggedIn(bool isNewlyCreated) { (void)isNewlyCreated; }

  // ---- byte form (Protocol Buffers wire format) ----
  /// Writes every field in the save file's order. ProtoRequiredFieldError when Version
  /// (or a nested record's required text) is null; what was written before stays in the stream.
  static void Serialize(ProtoWriter& stream, const GameState& instance);
  /// The state's bytes.
  static std::string SerializeToBytes(const GameState& instance);
  /// The byte count as a varint, then the bytes.
  static void SerializeLengthDelimited(ProtoWriter& stream, const GameState& instance);
  /// A newly constructed record filled from the stream up to its end; ProtoError on
  /// malformed bytes. Fields absent from the bytes keep their construction values.
  static std::unique_ptr<GameState> Deserialize(ProtoReader& stream);
  /// Fills an existing record up to the end of the stream (lists are appended to).
  static void Deserialize(ProtoReader& stream, GameState& instance);
  /// A new record read from the bytes (which it does not keep).
  static std::unique_ptr<GameState> Deserialize(std::string_view bytes);
  /// Fills an existing record from the bytes.
  static void Deserialize(std::string_view bytes, GameState& instance);
  /// Reads a varint byte count, then fields until that many bytes are consumed.
  static std::unique_ptr<GameState> DeserializeLengthDelimited(ProtoReader& stream);
  /// The same into an existing record.
  static void DeserializeLengthDelimited(ProtoReader& stream, GameState& instance);
  /// Reads fields until `length` bytes are consumed.
  static std::unique_ptr<GameState> DeserializeLength(ProtoReader& stream, int length);
  /// The same into an existing record.
  static void DeserializeLength(ProtoReader& stream, int length, GameState& instance);

  /// Empties the four lookup tables (what construction does to them).
  static void ClearTables();

 private:
  static engine::PerWorld<std::unique_ptr<GameState>> _instance;
};

constexpr engine::EnumMember<GameState::Gender> kGenderMembers[] = {
    {"Unknown", GameState::Gender::Unknown}, {"Female", GameState::Gender::Female}, {"Male", GameState::Gender::Male}};
constexpr engine::EnumMember<GameState::LoginStatus> kLoginStatusMembers[] = {
    {"Unknown", GameState::LoginStatus::Unknown},
    {"Login", GameState::LoginStatus::Login},
    {"DontLogin", GameState::LoginStatus::DontLogin}};
constexpr engine::EnumMember<GameState::ShopEngagementType> kShopEngagementTypeMembers[] = {
    {"Stranger", GameState::ShopEngagementType::Stranger},
    {"Visitor", GameState::ShopEngagementType::Visitor},
    {"Sharer", GameState::ShopEngagementType::Sharer},
    {"Buyer", GameState::ShopEngagementType::Buyer},
    {"RealBuyer", GameState::ShopEngagementType::RealBuyer}};
constexpr engine::EnumMember<GameState::NotificationsRequestPlacement> kNotificationsRequestPlacementMembers[] = {
    {"TimedGift", GameState::NotificationsRequestPlacement::TimedGift}};

constexpr std::span<const engine::EnumMember<GameState::Gender>> EnumMembers(GameState::Gender) {
  return kGenderMembers;
}
constexpr std::span<const engine::EnumMember<GameState::LoginStatus>> EnumMembers(GameState::LoginStatus) {
  return kLoginStatusMembers;
}
constexpr std::span<const engine::EnumMember<GameState::ShopEngagementType>> EnumMembers(
    GameState::ShopEngagementType) {
  return kShopEngagementTypeMembers;
}
constexpr std::span<const engine::EnumMember<GameState::NotificationsRequestPlacement>> EnumMembers(
    GameState::NotificationsRequestPlacement) {
  return kNotificationsRequestPlacementMembers;
}

}  // namespace Zorvo
