#include "core/state/GameStateManager.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>

#include "base/routines/RoutineUtils.h"
#include "base/time/TimeUtils.h"
#include "core/analytics/BI.h"
#include "core/analytics/ErrorReporter.h"
#include "core/config/RemoteConfigManager.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/io/AppSettings.h"
#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/Files.h"
#include "engine/io/StoredSettings.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

namespace fs = std::filesystem;

/// Takes the pause and quit notices for the manager, hosts its delayed save when no
/// GameController can, and starts it again when its host went away before it fired.
/// Lives on a scene object of its own that survives scene loads.
class GameStateManagerHost final : public engine::Component {
 public:
  void OnUpdate() override;
  void OnPause(bool paused) override {
    if (paused) GameStateManager::SaveUnsavedChanges();
  }
  void OnQuit() override { GameStateManager::SaveUnsavedChanges(); }
};

struct ManagerState {
  std::optional<std::string> path;
  std::string backupPath;
  double nextLocalSaveTime = 0;  // real seconds since start-up
  bool savePending = false;
  engine::RoutineHandle pendingSave;
  bool shouldSaveToServer = false;
  double nextSaveTime = 0;  // real seconds since start-up
  float saveDelayInSeconds = 1.0f;
  engine::Ref<GameStateManagerHost> host;
  // The state's content (its bytes with the save counter and save time left aside) as
  // last handed to the writer or read; unset before either, and after a write failed.
  std::optional<std::string> savedContent;
  // Writes the encoded saves off the main thread; made at the first save. A new world
  // replaces it, and its destructor first writes what it was given.
  std::unique_ptr<engine::BackgroundFileWriter> writer;
};

ManagerState& State() {
  static engine::PerWorld<ManagerState> state;
  return *state;
}

engine::Event<>& LoadingErrorEvent() {
  static engine::PerWorldEvent<> event;
  return event;
}

// The first `length` UTF-16 code units of a UTF-8 text; a character is never split.
std::string Clamp(const std::string& text, std::size_t length) {
  std::size_t units = 0, i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (units + (bytes == 4 ? 2 : 1) > length) break;
    units += bytes == 4 ? 2 : 1;
    i += std::min(bytes, text.size() - i);
  }
  return text.substr(0, i);
}

// The exception as a report text: its type and message, and where it happened.
std::string FullText(const std::exception& error, const std::string& where = {}) {
  std::string text = engine::Log::TypeNameOf(error) + ": " + error.what();
  if (auto* proto = dynamic_cast<const ProtoError*>(&error))
    text += "\n  at byte " + std::to_string(proto->offset()) + ", field " + std::to_string(proto->field());
  if (!where.empty()) text += "\n  reading " + where;
  return text;
}

std::string Trimmed(const std::exception& error) { return ErrorReporter::TrimErrorMessage(FullText(error)); }

std::string FolderText(const fs::path& folder) {
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The internal files folder: the engine's data folder. The save file lives here.
std::string InternalFilesFolder() { return FolderText(engine::Paths::persistentDataPath()); }

// The persistent data folder of the candidate list: the data folder unless a setting names another.
std::string PersistentDataFolder() {
  // Resources of their own (tests, tools) may not know the setting: then there is none.
  const char* name = "state.persistent_data_folder";
  std::string configured = engine::AppSettings::IsKnown(name) ? engine::AppSettings::Get(name) : std::string();
  if (configured.empty()) return InternalFilesFolder();
  fs::path folder(configured);
  if (folder.is_relative()) folder = engine::Paths::persistentDataPath() / folder;
  return FolderText(folder);
}

bool IsInside(const fs::path& file, const fs::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // a trailing separator
    if (f == file.end() || *f != *d) return false;
  }
  return true;
}

// The stored "state_path" is outside input: it is used only when it names a save file
// inside the app's data folders.
bool IsAcceptableStatePath(const std::string& text) {
  fs::path path = fs::path(text).lexically_normal();
  if (!path.is_absolute() || !text.ends_with(GameStateManager::STATE_FILENAME) || path.filename() != "dat.a")
    return false;
  for (const std::string& folder : {InternalFilesFolder(), PersistentDataFolder()})
    if (IsInside(path, fs::path(folder))) return true;
  return false;
}

// A candidate that cannot be used is kept aside, so that no later save copies it over
// the backup or outranks a good copy.
void MoveAside(const std::string& path) {
  try {
    engine::Files::Rename(path, path + GameStateManager::DAMAGED_EXTENSION);
    engine::Log::Warning("save file candidate moved aside: " + path + GameStateManager::DAMAGED_EXTENSION);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("cannot move a damaged save file aside: ") + e.what());
  }
}

// The platform's secure device id. The desktop has none.
std::optional<std::string> ReadSecureDeviceId() { return std::nullopt; }

void ShowInfo(const std::string& text) {
  if (IUserInterface* ui = IUserInterface::Current()) ui->ShowInfo(text, true, false, std::string(), "OK");
}

struct Candidate {
  std::string path;
  std::unique_ptr<GameState> state;
};

// Whether the candidate's file held a save time: every save writes one, so a file without
// it was cut short (or was empty).
bool IsComplete(const Candidate& candidate) { return !std::isnan(candidate.state->StateSaveTime); }

// The best candidate by save counter and save time (see Load), or -1. Files cut short are
// considered only when no whole one is left, so that a cut copy never outranks a whole
// one. Reports "StateLoad" for each candidate that becomes the best so far.
int ChooseBest(const std::vector<Candidate>& candidates) {
  bool anyComplete = false;
  for (const Candidate& c : candidates) anyComplete = anyComplete || IsComplete(c);
  int best = -1;
  uint32_t bestVersion = 0;
  double bestTime = -std::numeric_limits<double>::infinity();
  bool bestHasUdid = false;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (anyComplete && !IsComplete(candidates[i])) continue;
    const GameState& state = *candidates[i].state;
    const uint32_t v = state.StateVersion;
    const double t = IsComplete(candidates[i]) ? state.StateSaveTime : 0;
    bool taken =
        (v > bestVersion && t + GameStateManager::STATE_TIME_MARGIN >= bestTime) || (v == bestVersion && t >= bestTime);
    if (!taken) continue;
    if (!state.Udid && bestHasUdid) continue;
    best = static_cast<int>(i);
    bestVersion = v;
    bestHasUdid = state.Udid.has_value();
    BI::Record data = BI::GetDataObject();
    data->Set("data", Clamp(candidates[i].path, 240));
    data->Set("index", static_cast<int64_t>(v));
    data->Set("time", TimeUtils::ToWholeSeconds(t));
    BI::Event("StateLoad", data);
    bestTime = t;
  }
  return best;
}

// The host of the pause and quit notices and of delayed saves, made at its first use.
GameStateManagerHost& Host() {
  ManagerState& s = State();
  if (!s.host) {
    auto object = engine::SceneObject::Create("GameStateManager");
    engine::World::Current().DontDestroyOnLoad(*object);
    s.host = engine::Ref<GameStateManagerHost>(&object->AddComponent<GameStateManagerHost>());
  }
  return *s.host.Get();
}

// The state's bytes with its save counter and save time set to zero, so that two states
// holding the same content give the same bytes whatever their saves. The state's lists
// must be up to date (BeforeSerialization, or as read from a file).
std::string ContentOf(GameState& state) {
  const uint32_t version = state.StateVersion;
  const double time = state.StateSaveTime;
  state.StateVersion = 0;
  state.StateSaveTime = 0;
  std::string bytes;
  try {
    bytes = GameState::SerializeToBytes(state);
  } catch (...) {
    state.StateVersion = version;
    state.StateSaveTime = time;
    throw;
  }
  state.StateVersion = version;
  state.StateSaveTime = time;
  return bytes;
}

void ScheduleDelayedSave(double delay) {
  ManagerState& s = State();
  engine::Component* host = &Host();
  if (auto controller = GameController::Instance(); controller && controller->isActiveAndEnabled())
    host = controller.Get();
  s.savePending = true;
  s.pendingSave = RoutineUtils::DelayRealSeconds(
      *host,
      [] {
        State().savePending = false;
        GameStateManager::Save();
      },
      static_cast<float>(delay));
}

engine::BackgroundFileWriter& Writer() {
  ManagerState& s = State();
  if (!s.writer) s.writer = std::make_unique<engine::BackgroundFileWriter>();
  return *s.writer;
}

// Reports the writes the writer could not do, as a failed save would be reported: the
// file and its backup hold what they held, and the next pause or quit writes again.
void ReportWriteFailures() {
  ManagerState& s = State();
  if (!s.writer) return;
  for (const engine::BackgroundFileWriter::Failure& failure : s.writer->TakeFailures()) {
    s.savedContent.reset();
    try {
      std::rethrow_exception(failure.error);
    } catch (const std::exception& e) {
      const char* step = failure.backup ? "Backup" : "Save";
      engine::Log::Error(std::string(failure.backup ? "the save file's backup failed, nothing was written: "
                                                    : "the save file was not written: ") +
                         e.what());
      BI::Error("State", step + (" " + Trimmed(e)));
      ShowInfo(step + (" Failed: " + std::string(e.what())));
    } catch (...) {
      engine::Log::Error("the save file " + failure.path.string() + " was not written: an unknown error");
      BI::Error("State", std::string(failure.backup ? "Backup " : "Save ") + "unknown error");
    }
  }
}

void GameStateManagerHost::OnUpdate() {
  ManagerState& s = State();
  ReportWriteFailures();
  if (s.savePending && !world().routines().IsRunning(s.pendingSave)) {
    s.savePending = false;
    GameStateManager::Save();
  }
}

// A save that failed before reaching the writer: the steps of a save done in place, with
// the writer idle, so that the backup is the newest whole copy.
void FailSave(const std::string& path, const std::exception& error) {
  ManagerState& s = State();
  GameStateManager::WaitForSaves();
  try {
    if (engine::Files::Exists(path)) engine::Files::KeepCopyAtomic(path, s.backupPath);
  } catch (const std::exception& e) {
    BI::Error("State", "Backup " + Trimmed(e));
    ShowInfo(std::string("Backup Failed: ") + e.what());
    return;
  }
  BI::Error("State", "Save " + Trimmed(error));
  ShowInfo(std::string("Save Failed: ") + error.what());
  if (engine::Files::Exists(s.backupPath) && engine::Files::Exists(path)) {
    try {
      engine::Files::Delete(path);
    } catch (const std::exception& deleteError) {
      engine::Log::Warning(std::string("cannot delete the save file after a failed save: ") + deleteError.what());
    }
  }
}

// Steps 3 to 6 of a save: the window, the encoding, the hand-over to the writer (which
// makes the backup and writes the file) and the server-save pacing.
void WriteNow(double now) {
  ManagerState& s = State();
  GameState& state = GameState::Instance();
  s.nextLocalSaveTime = now + GameStateManager::LOCAL_SAVE_DELAY;
  const std::string& path = GameStateManager::Path();

  try {
    // Encoded here: the state belongs to the main thread; the writer gets the bytes.
    state.BeforeSerialization();
    state.StateVersion += 1;
    state.StateSaveTime = TimeUtils::NowUnixTimestamp();
    std::string bytes = GameState::SerializeToBytes(state);
    std::string content = ContentOf(state);
    // The backup is a second name of the file about to be replaced; the write renames a
    // new file over the first name, so at every instant one name holds a whole copy.
    Writer().Write(path, std::move(bytes), s.backupPath);
    s.savedContent = std::move(content);
  } catch (const std::exception& e) {
    FailSave(path, e);
    return;
  }

  if (s.shouldSaveToServer && now >= s.nextSaveTime) {
    if (s.saveDelayInSeconds < GameStateManager::MAX_SAVE_DELAY &&
        now <= s.nextSaveTime + GameStateManager::SAVE_DELAY_INCREMENT)
      s.saveDelayInSeconds += GameStateManager::SAVE_DELAY_INCREMENT;
    else if (s.saveDelayInSeconds > GameStateManager::MIN_SAVE_DELAY)
      s.saveDelayInSeconds -= GameStateManager::SAVE_DELAY_INCREMENT;
    s.nextSaveTime = now + s.saveDelayInSeconds;
    s.shouldSaveToServer = false;
    try {
      state.SaveToServer(false);
    } catch (const std::exception& e) {
      BI::Error("State", "SaveServer " + Trimmed(e));
    }
  }
}

}  // namespace

const std::string& GameStateManager::Path() {
  ManagerState& s = State();
  if (!s.path) {
    s.path = InternalFilesFolder() + STATE_FILENAME;
    s.backupPath = *s.path + STATE_BACKUP_EXTENSION;
    engine::StoredSettings::SetString(STATE_PATH_KEY, *s.path);
    BI::Record data = BI::GetDataObject();
    data->Set("data", Clamp(*s.path, 240));
    BI::Event("State", data);
  }
  return *s.path;
}

engine::Event<>& GameStateManager::OnStateLoadingError() { return LoadingErrorEvent(); }

std::vector<std::string> GameStateManager::GetPossibleStatePaths() {
  std::vector<std::string> paths;
  auto add = [&paths](const std::string& path) {
    for (const auto& known : paths)
      if (known == path) return;
    paths.push_back(path);
  };
  const std::string persistent = PersistentDataFolder() + STATE_FILENAME;
  add(persistent);
  add(persistent + STATE_BACKUP_EXTENSION);
  const std::string internal = InternalFilesFolder() + STATE_FILENAME;
  add(internal);
  add(internal + STATE_BACKUP_EXTENSION);
  if (engine::StoredSettings::HasKey(STATE_PATH_KEY)) {
    const std::string stored = engine::StoredSettings::GetString(STATE_PATH_KEY);
    if (IsAcceptableStatePath(stored)) {
      const std::string normal = fs::path(stored).lexically_normal().string();
      add(normal);
      add(normal + STATE_BACKUP_EXTENSION);
    } else {
      engine::Log::Warning("the stored \"state_path\" is not a save file inside the data folders; it is ignored");
    }
  }
  return paths;
}

void GameStateManager::Load() {
  WaitForSaves();  // the files as the last save left them
  std::optional<std::string> error;
  std::vector<Candidate> readable;
  for (const std::string& path : GetPossibleStatePaths()) {
    if (!engine::Files::Exists(path)) continue;
    try {
      std::string bytes = engine::Files::ReadAll(path);
      auto state = std::make_unique<GameState>();
      // Marks a file without a save time (see ChooseBest).
      state->StateSaveTime = std::numeric_limits<double>::quiet_NaN();
      GameState::Deserialize(bytes, *state);
      readable.push_back({path, std::move(state)});
    } catch (const std::exception& e) {
      if (!error) error = ErrorReporter::TrimErrorMessage(FullText(e, path));
      MoveAside(path);
    }
  }

  for (int best = ChooseBest(readable); best >= 0; best = ChooseBest(readable)) {
    Candidate& chosen = readable[static_cast<std::size_t>(best)];
    // A file without a save time reads as made now, like a new record.
    if (!IsComplete(chosen)) chosen.state->StateSaveTime = TimeUtils::NowUnixTimestamp();
    std::optional<std::string> content;
    try {
      content = ContentOf(*chosen.state);
    } catch (const std::exception&) {
      // Not written back as it was read: the first pause or quit writes it.
    }
    GameState::SetInstance(std::move(chosen.state));
    try {
      GameState& state = GameState::Instance();
      BeforeInit(state);
      state.Init();
      State().savedContent = std::move(content);
      break;
    } catch (const std::exception& e) {
      error = ErrorReporter::TrimErrorMessage(FullText(e, chosen.path));
      GameState::SetInstance(nullptr);
      GameState::ClearTables();
      MoveAside(chosen.path);
      readable.erase(readable.begin() + best);
    }
  }

  if (error) {
    if (OnStateLoadingError().HasHandlers()) OnStateLoadingError().Invoke();
    BI::Error("State", *error);
  }

  if (GameState* loaded = GameState::TryInstance()) {
    SetUserAndDeviceId(*loaded, true);
  } else {
    GameState::SetInstance(std::make_unique<GameState>());
    GameState& state = GameState::Instance();
    bool idsMade = OnNewState(state);
    state.Init();
    if (idsMade) Save();
  }
  Host();  // from now on, pause and quit write what would otherwise be lost
  RemoteConfigManager::LoadConfig();
}

void GameStateManager::BeforeInit(GameState& state) {
  using namespace std::chrono;
  // Days are compared as local calendar dates: a day whose midnight a clock change skips
  // starts later than 00:00, and its start still belongs to that date.
  const local_days today = floor<days>(TimeUtils::LocalNow());
  GameState::LocalToday = TimeUtils::ConvertToUnixTimestamp(TimeUtils::StartOfLocalDay(today));
  state.Visits += 1;
  const local_days last = floor<days>(TimeUtils::ToLocal(TimeUtils::ConvertFromUnixTimestamp(state.LastVisitDate)));
  state.FirstVisitToday = false;
  if (last < today) {
    state.FirstVisitToday = true;
    state.ConsecutiveDailyVisits = last == today - days(1) ? state.ConsecutiveDailyVisits + 1 : 1;
  }
  state.LastVisitDate = *GameState::LocalToday;

  const std::string& current = CurrentBundleVersion::version;
  const bool changed = !state.Version || *state.Version != current;
  state.NewVersion = changed;
  state.OldVersion = state.Version;
  state.Version = current;
  if (changed) SendNewVersionEvent(false);
}

bool GameStateManager::OnNewState(GameState& state) {
  bool result = SetUserAndDeviceId(state, false);
  state.NewVersion = true;
  state.Version = CurrentBundleVersion::version;
  state.IsSoundEnabled = true;
  state.IsMusicEnabled = true;
  state.LastVisitDate = 0;
  state.InstallTime = TimeUtils::NowUnixTimestamp();
  state.Visits = 1;
  state.ShopEngagement = GameState::ShopEngagementType::Stranger;
  state.SetupDefaultValues();
  SendNewVersionEvent(true);
  return result;
}

bool GameStateManager::SetUserAndDeviceId(GameState& state, bool idsShouldAlreadyBeSet) {
  bool result = false;
  if (!state.Udid || state.Udid->empty()) {
    if (idsShouldAlreadyBeSet) BI::Error("State", state.Udid ? "Empty Udid" : "Null Udid");
    state.Udid = ReadSecureDeviceId();
    if (!state.Udid || state.Udid->empty() || *state.Udid == "None") {
      state.Udid = NewGuid();
      result = true;
    }
  }
  if (!state.UserId || state.UserId->empty()) {
    if (idsShouldAlreadyBeSet) BI::Error("State", state.UserId ? "Empty UserId" : "Null UserId");
    state.UserId = NewGuid();
    result = true;
  }
  return result;
}

void GameStateManager::SendNewVersionEvent(bool isNew) {
  BI::Record data = BI::GetDataObject();
  if (auto deviceName = BI::GetDeviceName()) data->Set("deviceName", *deviceName);
  try {
    data->Set("osRepVersion", Clamp(BI::GetOperatingSystemDescription(), 45));
  } catch (const std::exception& e) {
    BI::Error("OSVersion", e);
  }
  data->Set("res", std::to_string(engine::Screen::height()) + "x" + std::to_string(engine::Screen::width()));
  BI::Event(isNew ? "new" : "update", data);
}

void GameStateManager::Save() {
  ManagerState& s = State();
  GameState::Instance();  // a first use loads (and saves a new state) before this save goes on
  if (s.savePending) {
    if (engine::World::Current().routines().IsRunning(s.pendingSave)) return;
    // Its host went away before it fired: this call takes its place.
    s.savePending = false;
  }
  const double now = engine::Time::realtimeSinceStartup();
  if (now < s.nextLocalSaveTime) {
    ScheduleDelayedSave(s.nextLocalSaveTime - now + DELAYED_SAVE_MARGIN);
    return;
  }
  WriteNow(now);
}

bool GameStateManager::IsSavePending() { return State().savePending; }

void GameStateManager::FlushPendingSave() {
  ManagerState& s = State();
  if (s.savePending) {
    engine::World::Current().routines().Stop(s.pendingSave);
    s.savePending = false;
    WriteNow(engine::Time::realtimeSinceStartup());
  }
  WaitForSaves();
}

void GameStateManager::WaitForSaves() {
  ManagerState& s = State();
  if (!s.writer) return;
  s.writer->Wait();
  ReportWriteFailures();
}

void GameStateManager::SaveUnsavedChanges() {
  ManagerState& s = State();
  if (s.savePending) {
    FlushPendingSave();
    return;
  }
  // A write that failed since is reported first, so that its content counts as unsaved.
  WaitForSaves();
  GameState* state = GameState::TryInstance();
  if (!state) return;
  try {
    state->BeforeSerialization();
    if (s.savedContent && ContentOf(*state) == *s.savedContent) return;
  } catch (const std::exception&) {
    // The write below meets the same fault and reports it.
  }
  WriteNow(engine::Time::realtimeSinceStartup());
  WaitForSaves();
}

void GameStateManager::RequestSaveToServer() {
  if (engine::Time::realtimeSinceStartup() > SERVER_SAVE_START_DELAY) State().shouldSaveToServer = true;
}

float GameStateManager::SaveDelayInSeconds() { return State().saveDelayInSeconds; }

void GameStateManager::Delete(bool quit, bool showInfo) {
  ManagerState& s = State();
  BI::Event("Delete", nullptr);
  // A save still waiting would write the old state back, or the new one at quit.
  if (s.savePending) {
    engine::World::Current().routines().Stop(s.pendingSave);
    s.savePending = false;
  }
  WaitForSaves();
  for (const std::string& path : GetPossibleStatePaths()) {
    engine::Files::Delete(path);
    engine::Files::Delete(path + DAMAGED_EXTENSION);
  }
  GameState::SetInstance(std::make_unique<GameState>());
  GameState& state = GameState::Instance();
  OnNewState(state);
  state.Init();
  state.DeleteFromServer();
  // The new state stays unsaved: a quit does not write it back unless it changes.
  try {
    state.BeforeSerialization();
    s.savedContent = ContentOf(state);
  } catch (const std::exception&) {
    s.savedContent.reset();
  }
  if (showInfo) ShowInfo("DATA DELETED!\nWait a while for server data to\nbe purged, then restart the game");
  if (quit) engine::Application::Quit();
}

std::string GameStateManager::NewGuid() {
  // Not reset per world: a source of entropy holds no game state.
  static std::random_device device;
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    uint32_t word = device();
    for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace Zorvo
