/*
 * Keeps the current game state record and moves its data between two shapes: list fields used for
 * saving, and static tables that running code reads and changes. Constructing a record empties the
 * tables; Init then fills them from the lists through AfterDeserialization and raises
 * OnStateLoaded, and BeforeSerialization writes the tables back to the lists. Instance loads a
 * record through GameStateManager when there is none, while IsInitialized and TryInstance only
 * look.
 */
#include "core/state/GameState.h"

#include <stdexcept>

#include "base/time/TimeUtils.h"
#include "core/state/GameStateManager.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {

engine::PerWorld<double> GameState::LocalToday{0};
engine::PerWorld<StateSet> GameState::IAPIds;
engine::PerWorld<StateTable<std::shared_ptr<GameState::Timeout>>> GameState::Timeouts;
engine::PerWorld<StateTable<std::optional<std::string>>> GameState::ZorvoGamesOwned;
engine::PerWorld<StateTable<int32_t>> GameState::RvsWatchedPerItem;
engine::PerWorldEvent<> GameState::OnStateLoaded;
engine::PerWorld<std::unique_ptr<GameState>> GameState::_instance;

namespace {

// A null text orders before every text, as the platform's ordinal comparison does.
int CompareVersions(const std::optional<std::string>& a, std::string_view b) {
  if (!a) return -1;
  // The comparison is of text, where a prefix orders first: "1.2" against "1.2.1" gives -1.
  int c = std::string_view(*a).compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Without NewVersion set and a non-empty OldVersion all four HasUpdated tests are false, so the
// null rule of CompareVersions matters only for Version.
bool HasOldVersion(const GameState& s) { return s.NewVersion && s.OldVersion && !s.OldVersion->empty(); }

}  // namespace

GameState::GameState() {
  double now = TimeUtils::NowUnixTimestamp();
  LastUtcTime = now;
  MatchingDeviceTime = now;
  StateSaveTime = now;
  LocalToday = 0;
  // The tables are static, so building a second record also empties what the current one had put
  // in them.
  ClearTables();
}

void GameState::ClearTables() {
  IAPIds->Clear();
  Timeouts->Clear();
  ZorvoGamesOwned->Clear();
  RvsWatchedPerItem->Clear();
}

GameState& GameState::Instance() {
  if (!_instance) GameStateManager::Load();
  if (!_instance) throw std::logic_error("GameStateManager::Load ended without a current game state");
  return **_instance;
}

bool GameState::IsInitialized() { return *_instance != nullptr; }

GameState* GameState::TryInstance() { return _instance->get(); }

void GameState::SetInstance(std::unique_ptr<GameState> state) { _instance = std::move(state); }

int GameState::Games() { return static_cast<int>(Instance()._Games); }

void GameState::SetGames(int games) { Instance()._Games = static_cast<uint32_t>(games); }

// Zero stands for unset. Once a minimum is stored, a later value may only raise it and must lie
// below a set maximum: with 10 and 20 stored, 15 is taken, while 8 and 25 are ignored.
void GameState::UpdateMinAge(int age) {
  GameState& s = Instance();
  // A negative age is no age: it would wrap to four billion in the unsigned field.
  if (age < 0) return;
  const int64_t value = age;
  if (s.MinAge == 0) {
    s.MinAge = static_cast<uint32_t>(age);
    return;
  }
  if (value != 0 && value > s.MinAge && (s.MaxAge == 0 || value < s.MaxAge)) s.MinAge = static_cast<uint32_t>(age);
}

// The mirror of UpdateMinAge: a stored maximum may only fall and a later value must lie above the
// minimum, so with 10 and 20 stored 15 is taken, while 10 and 25 are ignored.
void GameState::UpdateMaxAge(int age) {
  GameState& s = Instance();
  if (age < 0) return;
  const int64_t value = age;
  if (s.MaxAge == 0) {
    s.MaxAge = static_cast<uint32_t>(age);
    return;
  }
  if (value != 0 && value > s.MinAge && value < s.MaxAge) s.MaxAge = static_cast<uint32_t>(age);
}

bool GameState::HasUpdatedFromBeforeVersion(std::string_view version) const {
  return HasOldVersion(*this) && CompareVersions(OldVersion, version) < 0;
}

bool GameState::HasUpdatedFromBeforeOrAtVersion(std::string_view version) const {
  return HasOldVersion(*this) && CompareVersions(OldVersion, version) <= 0;
}

bool GameState::HasUpdatedFromAfterVersion(std::string_view version) const {
  return HasOldVersion(*this) && CompareVersions(OldVersion, version) > 0;
}

bool GameState::HasUpdatedFromAfterOrAtVersion(std::string_view version) const {
  return HasOldVersion(*this) && CompareVersions(OldVersion, version) >= 0;
}

bool GameState::IsBeforeOrAtVersion(std::string_view version) const { return CompareVersions(Version, version) <= 0; }

bool GameState::IsAfterOrAtVersion(std::string_view version) const { return CompareVersions(Version, version) >= 0; }

void GameState::Init() {
  // The tables must be filled first, because OnStateLoaded handlers may read them.
  AfterDeserialization();
  FirstSession = Visits < 2;
  if (OnStateLoaded.HasHandlers()) OnStateLoaded.Invoke();
}

void GameState::AfterDeserialization() {
  if (FirstVisitToday) ++DailyVisitsNumber;

  Timeouts->Clear();
  for (std::size_t i = 0; i < _Timeouts.size(); ++i) {
    const auto& timeout = _Timeouts[i];
    if (!timeout || !timeout->Id) throw std::invalid_argument("_Timeouts element " + std::to_string(i) + " has no Id");
    // Table and list share the same Timeout object, so a change made through one shows in the
    // other.
    Timeouts->Set(*timeout->Id, timeout);
  }

  ZorvoGamesOwned->Clear();
  for (std::size_t i = 0; i < _ZorvoGamesOwned.size(); ++i) {
    const OwnedGame& game = _ZorvoGamesOwned[i];
    if (!game.Game) throw std::invalid_argument("_ZorvoGamesOwned element " + std::to_string(i) + " has no Game");
    ZorvoGamesOwned->Set(*game.Game, game.Version);
  }

  RvsWatchedPerItem->Clear();
  for (std::size_t i = 0; i < _RvsWatchedPerItem.size(); ++i) {
    const RVItem& item = _RvsWatchedPerItem[i];
    if (!item.Id) throw std::invalid_argument("_RvsWatchedPerItem element " + std::to_string(i) + " has no Id");
    RvsWatchedPerItem->Set(*item.Id, static_cast<int32_t>(item.RvsWatched));
  }

  // The set is not emptied here: constructing the record did that.
  for (const std::string& id : _IapIds) IAPIds->Add(id);
}

void GameState::BeforeSerialization() {
  _IapIds = IAPIds->Items();

  // Rebuilt from the table, so an entry removed from Timeouts since loading also disappears from
  // the list.
  _Timeouts.clear();
  for (const auto& [id, timeout] : *Timeouts) _Timeouts.push_back(timeout);

  _RvsWatchedPerItem.clear();
  for (const auto& [id, watched] : *RvsWatchedPerItem)
    _RvsWatchedPerItem.push_back(RVItem{id, static_cast<uint32_t>(watched)});

  // Owned games are merged, not rebuilt: a listed game gets its version replaced in place, a new
  // one is appended, and one missing from the table stays listed.
  for (const auto& [game, version] : *ZorvoGamesOwned) {
    if (!version) throw std::invalid_argument("ZorvoGamesOwned entry \"" + game + "\" has no version");
    bool found = false;
    for (OwnedGame& owned : _ZorvoGamesOwned) {
      if (owned.Game == game) {
        owned.Version = *version;
        found = true;
        break;
      }
    }
    if (!found) _ZorvoGamesOwned.push_back(OwnedGame{game, *version});
  }
}

}  // namespace Zorvo
