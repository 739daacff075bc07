/*
 * Collects analytics events as JSON records in a queue kept per world, and uploads them from the
 * head, one at a time. Event stamps and queues a record and tells the disk cache; OnUpdate starts
 * an upload when the app is in front, none is pending and the back-off has run out. SendEvent
 * signs and posts the record, and FinishUpload removes it or leaves it for another attempt. A
 * record stays in the queue while it is being sent, so a save at that time still contains it.
 * Sinks are separate: they are called directly, without queue or cache, and are shared by all
 * worlds.
 */
#include "core/analytics/BI.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "base/collections/CollectionsExtensions.h"
#include "base/collections/ObjectPool.h"
#include "base/crypto/CryptoUtils.h"
#include "base/settings/ServiceSettings.h"
#include "base/system/LocaleUtils.h"
#include "base/system/ResourceUtils.h"
#include "base/text/ZorvoExtensions.h"
#include "base/time/TimeUtils.h"
#include "core/analytics/ErrorReporter.h"
#include "core/analytics/EventsCache.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/lifecycle/SingletonsContainer.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/io/Files.h"
#include "engine/web/Web.h"

namespace Zorvo {
namespace {

constexpr const char* IRON_URL_SETTING = "analytics.url";
constexpr const char* IRON_KEY_SETTING = "analytics.key";
constexpr std::size_t IRON_KEY_LENGTH = 30;
// Must not exceed MAX_EVENTS_IN_QUEUE: the overflow code takes this many records from the front
// without checking the size again.
constexpr std::size_t EVENTS_DROPPED_AT_OVERFLOW = 500;
constexpr int32_t INITIAL_BACKOFF = 4;

#if defined(__ANDROID__)
constexpr const char* OS_BRAND = "Android";
#elif defined(__linux__)
constexpr const char* OS_BRAND = "Linux";
#elif defined(__APPLE__)
constexpr const char* OS_BRAND = "macOS";
#elif defined(_WIN32)
constexpr const char* OS_BRAND = "Windows";
#else
constexpr const char* OS_BRAND = "Unknown";
#endif

// The upload in flight: the record that was sent and its request. The upload routine and
// the quit notice both may finish it; whichever comes first does.
struct UploadInFlight {
  BI::Record record;
  std::shared_ptr<engine::WebRequest> request;
  // Keeps a second FinishUpload from counting a failure twice or removing the record again.
  bool finished = false;
};

struct AnalyticsState {
  engine::Ref<BI> instance;
  engine::Json sessionId;  // null until the component opens a session
  int32_t subSessionCounter = 0;
  int64_t subSessionStartTime = 0;
  // Becomes the key "t" of each event, counting from 0 and not restarted on pause or resume.
  int32_t eventCounter = 0;
  // The head is the next record to send. Records are shared pointers, so identity, not content,
  // tells them apart.
  std::deque<BI::Record> eventsQueue;
  std::optional<std::string> eventsCachePath;
  std::optional<std::string> eventsJournalPath;
  // The queue's copy on disk; made by the first load or save of the cache.
  std::unique_ptr<EventsCache> cache;
  BI::UploadState upload;
  // Null when no upload is pending. Event reads it to spare the record being sent, OnQuit to
  // finish it.
  std::shared_ptr<UploadInFlight> inFlight;
  std::unique_ptr<ObjectPool<engine::JsonObject>> dataPool = std::make_unique<ObjectPool<engine::JsonObject>>(10, 10);
};

AnalyticsState& State() {
  static engine::PerWorld<AnalyticsState> state;
  return *state;
}

int64_t NowUnixSeconds() { return TimeUtils::ToWholeSeconds(TimeUtils::NowUnixTimestamp()); }

// Takes back only records the pool knows; null and foreign ones are left untouched. The record is
// cleared here, so anything that still needs its keys, such as the cache, must run first.
void GiveBack(const BI::Record& record) {
  AnalyticsState& s = State();
  if (record && s.dataPool->Contains(record)) {
    record->Clear();
    s.dataPool->Return(record);
  }
}

void ResetBackoff() {
  BI::UploadState& u = State().upload;
  u.backoff = INITIAL_BACKOFF;
  u.backoffWait = INITIAL_BACKOFF;
}

// Squares in 64 bits and caps at the int32 maximum: 4, 16, 256, 65536, then 2147483647 instead of
// 4294967296, which would not fit.
void IncreaseBackoff() {
  BI::UploadState& u = State().upload;
  const int64_t squared = static_cast<int64_t>(u.backoff) * u.backoff;
  u.backoff = static_cast<int32_t>(std::min<int64_t>(squared, std::numeric_limits<int32_t>::max()));
}

// Frames left to wait: counts one down, or arms the next wait and lets an attempt start.
bool WaitForBackoff() {
  BI::UploadState& u = State().upload;
  if (u.backoffWait > 0) {
    --u.backoffWait;
    return false;
  }
  // Armed when an attempt starts, before its result is known, so a failure's larger back-off
  // applies one attempt later: the first failure is followed by 4 waiting frames although backoff
  // is already 16, the second by 16.
  u.backoffWait = u.backoff;
  return true;
}

// Removes the record that was sent (wherever it stands now: the overflow rule may have
// moved the head on meanwhile) and gives it back to the pool.
void DoneHandlingEvent(const BI::Record& record) {
  AnalyticsState& s = State();
  // Finds nothing when the overflow rule has already dropped the record; the remaining steps still
  // run.
  auto it = std::find(s.eventsQueue.begin(), s.eventsQueue.end(), record);
  if (it != s.eventsQueue.end()) s.eventsQueue.erase(it);
  if (s.cache) s.cache->Removed({record});
  s.upload.attempts = 0;
  GiveBack(record);
}

// Ends an upload once, for whichever caller comes first. Success resets the back-off and removes
// the record. Failure leaves it at its place for another attempt until the tenth in a row drops
// it; the back-off grows even then, so the next record inherits the long wait. Clearing
// waitForCallback is what lets OnUpdate start another upload.
void FinishUpload(const std::shared_ptr<UploadInFlight>& upload) {
  AnalyticsState& s = State();
  if (upload->finished) return;
  upload->finished = true;
  if (ZorvoExtensions::IsOk(*upload->request)) {
    ResetBackoff();
    DoneHandlingEvent(upload->record);
  } else {
    if (++s.upload.attempts >= BI::MAX_ATTEMPTS) DoneHandlingEvent(upload->record);
    IncreaseBackoff();
  }
  s.upload.waitForCallback = false;
  if (s.inFlight == upload) s.inFlight.reset();
}

// The signing key, or nothing (with one log line) when uploads must stay off.
std::optional<std::string> UploadKey() {
  std::string key = ServiceSettings::Get(IRON_KEY_SETTING);
  if (key.empty()) {
    ServiceSettings::NoteOffline(IRON_KEY_SETTING, "is empty: analytics events stay queued and cached");
    return std::nullopt;
  }
  // Space (32) to tilde (126) pass; a tab, a line break or a byte of a multi-byte character fails
  // the key.
  const bool printable = std::all_of(key.begin(), key.end(), [](char c) { return c >= 32 && c <= 126; });
  if (key.size() != IRON_KEY_LENGTH || !printable) {
    ServiceSettings::NoteOffline(IRON_KEY_SETTING,
                                 "is not 30 printable ASCII characters: analytics events stay queued and cached");
    return std::nullopt;
  }
  return key;
}

std::optional<std::string> UploadUrl() {
  std::string url = ServiceSettings::Get(IRON_URL_SETTING);
  if (url.empty()) {
    ServiceSettings::NoteOffline(IRON_URL_SETTING, "is empty: analytics events stay queued and cached");
    return std::nullopt;
  }
  return url;
}

// The upload keys, set into the record itself: they stay for later attempts and the cache.
void AddUploadKeys(engine::JsonObject& record) {
  GameState& state = GameState::Instance();
  // Seconds the event waited before this attempt: recorded at 1000 and sent at 1045 gives 45. Set
  // again on each attempt. Needs an integer "curTime", which Event sets.
  record.Set("lag", NowUnixSeconds() - record.At("curTime").IntegerValue());
  engine::Json udid = state.Udid ? engine::Json(*state.Udid) : engine::Json();
  record.Set("UDID", udid);
  // Falls back to the device value, so "UDID" must be set first.
  record.Set("UID", state.UserId ? engine::Json(*state.UserId) : record.At("UDID"));
  std::string country = LocaleUtils::CountryCode();
  if (!country.empty()) record.Set("countryCode", country);
  // Event has already set a version on its records; this fills in one that came without it and
  // keeps the version under which an older event was recorded.
  if (!record.Contains("version")) record.Set("version", state.Version ? engine::Json(*state.Version) : engine::Json());
  record.Set("app", engine::World::Current().applicationName());
  record.Set("osBrand", OS_BRAND);
  if (state.TestId) record.Set("testID", *state.TestId);
}

// Creates the cache on first use. Until then Event finds no cache and keeps records in memory
// only.
EventsCache& Cache() {
  AnalyticsState& s = State();
  if (!s.cache) s.cache = std::make_unique<EventsCache>(BI::EventsCachePath(), BI::EventsJournalPath());
  return *s.cache;
}

// Raises the counter before reporting. OnCreate opens the first sub-session without this call, so
// that one ends with index 0 and the first return to the front reports index 1.
void RecordSubSessionStart() {
  AnalyticsState& s = State();
  ++s.subSessionCounter;
  s.subSessionStartTime = NowUnixSeconds();
  BI::Record data = BI::GetDataObject();
  data->Set("index", s.subSessionCounter);
  BI::Event("GainedFocus", data);
}

void RecordSubSessionEnd() {
  AnalyticsState& s = State();
  BI::Record data = BI::GetDataObject();
  data->Set("index", s.subSessionCounter);
  // Whole seconds in front: started at 1000 and paused at 1090 gives 90.
  data->Set("duration", NowUnixSeconds() - s.subSessionStartTime);
  BI::Event("LostFocus", data);
}

// Waits until the request is done; the quit notice may have finished it already.
engine::Routine AwaitUpload(std::shared_ptr<UploadInFlight> upload) {
  while (!upload->request->isDone()) co_await engine::NextFrame{};
  // Has no effect if OnQuit has already finished this upload.
  FinishUpload(upload);
}

// Posts one record. Without a URL or key it clears the flag OnUpdate set and returns before
// touching the record, so uploading is tried again after the next wait without counting a failure.
// The record is passed as a shared pointer of its own, which keeps it alive if the queue drops it
// meanwhile.
void SendEvent(BI::Record record) {
  AnalyticsState& s = State();
  std::optional<std::string> url = UploadUrl();
  std::optional<std::string> key = url ? UploadKey() : std::nullopt;
  if (!url || !key) {
    s.upload.waitForCallback = false;
    return;
  }
  AddUploadKeys(*record);
  // Serialized once: the HMAC covers exactly this text, and the same text travels as a string
  // inside the body. Serializing again after a change to the record would break the match.
  const std::string data = CollectionsExtensions::ToJson(*record);
  engine::JsonObject body;
  body.Set("stream", "");
  body.Set("data", data);
  body.Set("auth", CryptoUtils::EncodeHmac(data, *key));
  auto upload = std::make_shared<UploadInFlight>();
  upload->record = std::move(record);
  upload->request = engine::Web::Current().Post(*url, CollectionsExtensions::ToJson(body), std::string());
  // Set before the routine starts, so that FinishUpload finds and clears it however early it runs.
  s.inFlight = upload;
  s.instance->StartRoutine(AwaitUpload(upload));
}

}  // namespace

BI::Record BI::GetDataObject() {
  Record record = State().dataPool->Borrow();
  record->Clear();
  return record;
}

void BI::ReturnDataObject(const Record& record) { GiveBack(record); }

// Stamps, queues and journals a record, then enforces the size limit. Before OnCreate has opened
// the session "sessionID" is null. At 1001 records the oldest 500 go, leaving 501, and the notice
// about it makes 502. The cache must hear of the dropped records before GiveBack clears them, and
// the queue is shortened last because both steps read from it.
void BI::Event(const std::string& name, Record record) {
  AnalyticsState& s = State();
  if (!record) record = GetDataObject();
  record->Set("event", name);
  record->Set("curTime", NowUnixSeconds());
  record->Set("sessionID", s.sessionId);
  record->Set("t", s.eventCounter++);
  record->Set("version", CurrentBundleVersion::version);
  s.eventsQueue.push_back(record);
  if (s.cache) s.cache->Added(record);
  if (s.eventsQueue.size() > MAX_EVENTS_IN_QUEUE) {
    if (s.cache)
      s.cache->Removed(std::vector<Record>(s.eventsQueue.begin(), s.eventsQueue.begin() + EVENTS_DROPPED_AT_OVERFLOW));
    // Dropped records go back to the pool: kept lent, the pool would grow without end.
    // The record of an upload in flight is given back when that upload finishes.
    for (std::size_t i = 0; i < EVENTS_DROPPED_AT_OVERFLOW; ++i)
      if (!s.inFlight || s.inFlight->record != s.eventsQueue[i]) GiveBack(s.eventsQueue[i]);
    s.eventsQueue.erase(s.eventsQueue.begin(), s.eventsQueue.begin() + EVENTS_DROPPED_AT_OVERFLOW);
    // Calls itself after the erase, so the size has already fallen. If a load left far more than
    // the limit, this nested call trims again: 2001 records become 1502, then 1003, then 504.
    Event("ClearedEventsPool", nullptr);
  }
}

void BI::Error(const std::string& suffix, const std::string& text) {
  // Stays null for an empty text; Event then borrows a record itself.
  Record record;
  if (!text.empty()) {
    record = GetDataObject();
    record->Set("error", ZorvoExtensions::Clamp(text, static_cast<int>(ERROR_DESCRIPTION_MAX_LENGTH)));
  }
  Event("ERROR" + suffix, record);
}

void BI::Error(const std::string& text) { Error(std::string(), text); }

void BI::Error(const std::string& suffix, const std::exception& exception) {
  Error(suffix, ErrorReporter::TrimErrorMessage(engine::Log::TypeNameOf(exception) + ": " + exception.what()));
}

void BI::Error(const std::exception& exception) { Error(std::string(), exception); }

std::optional<std::string> BI::GetDeviceName() {
  // The desktop's model name, as its firmware tables give it; else the machine's name.
  auto model = engine::Files::TryReadAll("/sys/devices/virtual/dmi/id/product_name");
  if (model) {
    while (!model->empty() && (model->back() == '\n' || model->back() == ' ')) model->pop_back();
    // A file holding only spaces and line breaks counts as no model and falls through to the host
    // name.
    if (!model->empty()) return ZorvoExtensions::Clamp(*model, 40);
  }
  // Zero-filled, with one byte less offered to gethostname, so the name is terminated even when it
  // had to be cut.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') return ZorvoExtensions::Clamp(host, 40);
  return std::nullopt;
}

std::string BI::GetOperatingSystemDescription() {
  utsname names{};
  if (uname(&names) != 0) throw std::system_error(errno, std::generic_category(), "uname");
  return std::string(names.sysname) + " " + names.release + " " + names.version;
}

std::string BI::SimplifyErrorMessage(const std::string& text) {
  // The order decides when a text holds several of these: the earliest in this list wins, not the
  // earliest in the text.
  for (const char* known : {"SSLHandshakeException", "SSLException", "Network is unreachable", "Connection timed out"})
    if (text.find(known) != std::string::npos) return known;
  return text;
}

void BI::ReportFTUE(const std::string& stepName, uint32_t step) {
  GameState& state = GameState::Instance();
  // Steps only move forward: with FtueIndex 5, steps 3 and 5 are ignored and 8 is reported, after
  // which 6 and 7 no longer are.
  if (state.FtueIndex >= step) return;
  state.FtueIndex = step;
  Record data = GetDataObject();
  data->Set("index", step);
  data->Set("id", stepName);
  Event("FTUE", data);
  LogAppEvent(stepName);
}

namespace {
std::vector<IAnalyticsSink*>& Sinks() {
  // Not reset per world: sinks are installed once per process, from code, and live as long.
  static std::vector<IAnalyticsSink*> sinks;
  return sinks;
}
}  // namespace

// Keeps the address without looking for duplicates, so a sink added twice is called twice per
// event.
void BI::AddSink(IAnalyticsSink& sink) { Sinks().push_back(&sink); }

void BI::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const IAnalyticsSink::Parameters& parameters) {
  for (IAnalyticsSink* sink : Sinks()) sink->LogAppEvent(eventName, valueToSum, parameters);
}

void BI::LogAppPurchase(float priceAmount, const std::string& currency, const IAnalyticsSink::Parameters& parameters) {
  for (IAnalyticsSink* sink : Sinks()) sink->LogPurchase(priceAmount, currency, parameters);
}

void BI::SendTrackedEvent(const std::string& name, const IAnalyticsSink::TrackedValue& value) {
  for (IAnalyticsSink* sink : Sinks()) sink->SendEvent(name, value);
}

void BI::SendTrackedPurchase(const std::string& item, double price, int32_t quantity) {
  for (IAnalyticsSink* sink : Sinks()) sink->SendPurchaseEvent(item, price, quantity);
}

void BI::TrackCurrencyBalance(int32_t balance) {
  for (IAnalyticsSink* sink : Sinks()) sink->TrackCurrencyBalance(balance);
}

const std::deque<BI::Record>& BI::EventsQueue() { return State().eventsQueue; }

const std::string& BI::EventsCachePath() {
  AnalyticsState& s = State();
  // Built once per world and kept, which lets callers hold a reference instead of a copy.
  if (!s.eventsCachePath) s.eventsCachePath = ResourceUtils::PersistentInternalDataPath() + EVENTS_CACHE_FILE;
  return *s.eventsCachePath;
}

const std::string& BI::EventsJournalPath() {
  AnalyticsState& s = State();
  if (!s.eventsJournalPath) s.eventsJournalPath = ResourceUtils::PersistentInternalDataPath() + EVENTS_JOURNAL_FILE;
  return *s.eventsJournalPath;
}

BI::UploadState BI::GetUploadState() { return State().upload; }

const engine::Json& BI::SessionId() { return State().sessionId; }

void BI::SaveEventsQueue() { Cache().Compact(State().eventsQueue); }

// Opens the cache with the records queued so far, then puts the loaded ones ahead of them to keep
// the oldest first. Problems are reported last, so their events land at the tail, behind
// everything loaded.
void BI::LoadEventsQueue() {
  AnalyticsState& s = State();
  std::vector<std::string> problems;
  std::vector<Record> loaded = Cache().Open(s.eventsQueue, problems);
  s.eventsQueue.insert(s.eventsQueue.begin(), loaded.begin(), loaded.end());
  for (const std::string& problem : problems) Error("EventsCache", problem);
}

void BI::OnCreate() {
  AnalyticsState& s = State();
  s.instance = engine::Ref<BI>(this);
  // A disabled component still becomes the instance but opens no session and loads nothing.
  if (!enabled()) return;
  SingletonsContainer::MakeSingleton(transform());
  // Runs before the session id is made, so in a world's first session problems found while loading
  // are reported with a null "sessionID".
  LoadEventsQueue();
  s.sessionId = GameStateManager::NewGuid();
  s.subSessionStartTime = NowUnixSeconds();
  Record data = GetDataObject();
  if (auto deviceName = GetDeviceName()) data->Set("deviceName", *deviceName);
  try {
    data->Set("osRepVersion", ZorvoExtensions::Clamp(GetOperatingSystemDescription(), 45));
  } catch (const std::exception& e) {
    // Queued ahead of "started", whose record is still being filled; that event is then sent
    // without "osRepVersion".
    Error("OSVersion", e);
  }
  // Height comes first: a screen 1920 wide and 1080 high gives "1080x1920".
  data->Set("res", std::to_string(engine::Screen::height()) + "x" + std::to_string(engine::Screen::width()));
  Event("started", data);
}

void BI::OnUpdate() {
  AnalyticsState& s = State();
  // Stands before the early returns, so the journal is flushed while an upload is pending or the
  // app is in the background too.
  if (s.cache) s.cache->FlushIfDue();
  if (!s.upload.isInForeground || s.upload.waitForCallback) return;
  // Arms the next wait even if the checks below then stop the attempt, so an unreachable network
  // or an empty queue is looked at once per wait, not every frame.
  if (!WaitForBackoff()) return;
  if (engine::Web::internetReachability() == engine::NetworkReachability::NotReachable) return;
  if (s.eventsQueue.empty()) return;
  // Must precede SendEvent, which clears the flag when settings are missing; set afterwards, it
  // would stay true with no upload to clear it.
  s.upload.waitForCallback = true;
  SendEvent(s.eventsQueue.front());
}

void BI::OnPause(bool paused) {
  AnalyticsState& s = State();
  if (paused) {
    s.upload.isInForeground = false;
    // Queued before the save so that the file written at the pause includes it.
    RecordSubSessionEnd();
    SaveEventsQueue();
    return;
  }
  // Drops a long wait left from before the pause, so uploads can resume after 4 frames. The
  // attempts already counted for the head record remain.
  ResetBackoff();
  // The files written at the pause go on mirroring the queue through the journal.
  RecordSubSessionStart();
  s.upload.isInForeground = true;
}

void BI::OnQuit() {
  AnalyticsState& s = State();
  s.upload.isInForeground = false;
  if (std::shared_ptr<UploadInFlight> upload = s.inFlight) {
    engine::Web& web = engine::Web::Current();
    web.WaitForAll(QUIT_UPLOAD_WAIT_SECONDS);
    web.CompleteFinished();
    // Finished before the save, so a record the server took is gone from the queue when it is
    // written. An upload still running after the wait leaves its record in the queue, and it is
    // saved for the next run.
    if (upload->request->isDone()) FinishUpload(upload);
  }
  SaveEventsQueue();
}

ENGINE_REGISTER_TYPE(BI, "Zorvo.BI");

}  // namespace Zorvo
