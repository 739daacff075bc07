#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/analytics/IAnalyticsSink.h"
#include "engine/core/Component.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// The analytics facade. Every subsystem reports named events (Event) and failures
/// (Error); each event is one record, a text-keyed map of JSON values in insertion
/// order, appended to a process-wide first-in-first-out queue. The queue, the counters
/// and the upload state are class-wide, so events can be reported before the component
/// exists.
///
/// The component (first scene, kept across scene loads) uploads the queue one record at
/// a time, each as its own POST of {"stream": "", "data": record text, "auth": HMAC-SHA256
/// of that text} to the setting "analytics.url", signed with the setting "analytics.key"
/// (30 printable ASCII characters; a secret, never logged). An empty or malformed setting
/// keeps uploads off; events then stay queued and cached. After a failed attempt the
/// frame-counted back-off squares (4, 16, 256, 65536 frames); a record that failed ten
/// times in a row is dropped.
///
/// The queue survives pauses, quitting and kills (EventsCache): the file "event.s" of the
/// private files folder holds it as one JSON array, written at the component's creation,
/// on pause and on quit; beside it the journal "event.j" gets one line per record queued
/// and per record the server took or the queue dropped, written at once and flushed to
/// disk within a second. At the
/// component's creation both are merged and the merged records go ahead of those already
/// queued. So after a kill every record the server did not take is still there, and none
/// it took is sent again but the one in flight. Main thread only.
class BI : public engine::Component {
 public:
  /// A record. One from GetDataObject belongs to the pool; handed to Event it belongs to
  /// the queue until it is uploaded or dropped. Do not keep it after Event.
  using Record = std::shared_ptr<engine::JsonObject>;

  /// Characters (UTF-16 code units) kept of an error text.
  static constexpr std::size_t ERROR_DESCRIPTION_MAX_LENGTH = 254;
  static constexpr std::size_t MAX_EVENTS_IN_QUEUE = 1000;
  /// Consecutive failed uploads after which a record is dropped.
  static constexpr int MAX_ATTEMPTS = 10;
  /// The cache file's name in the private files folder.
  static constexpr const char* EVENTS_CACHE_FILE = "/event.s";
  /// The cache's journal file's name in the private files folder.
  static constexpr const char* EVENTS_JOURNAL_FILE = "/event.j";
  /// Real seconds the quit notice waits for an upload in flight, so that a record the
  /// server already took is not cached and sent again by the next run.
  static constexpr double QUIT_UPLOAD_WAIT_SECONDS = 2.0;

  /// The upload state, for tests and diagnostics.
  struct UploadState {
    int32_t backoff = 4;
    int32_t backoffWait = 0;
    int32_t attempts = 0;
    bool waitForCallback = false;
    bool isInForeground = true;
  };

  /// A cleared record borrowed from the pool, for the caller to fill and pass to Event.
  static Record GetDataObject();
  /// Gives back a record from GetDataObject without sending it (nothing for others).
  static void ReturnDataObject(const Record& record);
  /// Adds the common keys ("event", "curTime", "sessionID", "t", "version") after the
  /// caller's own (a null record is replaced by a cleared one) and queues it. Past
  /// MAX_EVENTS_IN_QUEUE records the 500 oldest are dropped and "ClearedEventsPool" is
  /// reported.
  static void Event(const std::string& name, Record record);
  /// Reports "ERROR" + suffix with "error" = the text cut to 254 characters (no "error"
  /// key when the text is empty).
  static void Error(const std::string& suffix, const std::string& text);
  /// The same under "ERROR" alone.
  static void Error(const std::string& text);
  /// Reports the exception's type and text, shortened by ErrorReporter::TrimErrorMessage.
  static void Error(const std::string& suffix, const std::exception& exception);
  /// The same under "ERROR" alone.
  static void Error(const std::exception& exception);
  /// Registers a further destination for the app events and tracked values below; sinks
  /// are registered once per process (by their adapters' static set-up) and kept for its
  /// life, so a new world keeps them. The sink must outlive the process's last event.
  static void AddSink(IAnalyticsSink& sink);
  /// A social-network app event, handed to every sink.
  static void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                          const IAnalyticsSink::Parameters& parameters = {});
  /// A store purchase for the social network, handed to every sink.
  static void LogAppPurchase(float priceAmount, const std::string& currency,
                             const IAnalyticsSink::Parameters& parameters = {});
  /// A named value for the push-messaging service, handed to every sink.
  static void SendTrackedEvent(const std::string& name, const IAnalyticsSink::TrackedValue& value);
  /// A purchase for the push-messaging service, handed to every sink.
  static void SendTrackedPurchase(const std::string& item, double price, int32_t quantity);
  /// The player's coin balance for the push-messaging service, handed to every sink.
  static void TrackCurrencyBalance(int32_t balance);
  /// The device model cut to 40 characters, else the device's name cut to 40; nothing
  /// when the platform gives neither.
  static std::optional<std::string> GetDeviceName();
  /// The operating system's description ("Linux 6.1.0-18-amd64 #1 SMP ...").
  static std::string GetOperatingSystemDescription();
  /// The first of "SSLHandshakeException", "SSLException", "Network is unreachable",
  /// "Connection timed out" the text holds, else the text itself.
  static std::string SimplifyErrorMessage(const std::string& text);
  /// Once GameState.FtueIndex is below `step`: records it, reports "FTUE" with "index"
  /// and "id", and logs a social-network app event named `stepName`.
  static void ReportFTUE(const std::string& stepName, uint32_t step);

  /// The queued records, oldest first (transient: the queue changes with every event).
  static const std::deque<Record>& EventsQueue();
  /// The cache file's path (the private files folder followed by "/event.s").
  static const std::string& EventsCachePath();
  /// The journal's path (the private files folder followed by "/event.j").
  static const std::string& EventsJournalPath();
  /// Writes the queue to the cache file, head first, as one JSON array (with an empty
  /// queue the file is removed), and starts a new journal. Failures are logged, never thrown.
  static void SaveEventsQueue();
  /// Merges the cache file and its journal, puts their records ahead of the queue and
  /// writes them back as the cache file (journalling the records queued before). A record
  /// that is not an object with an integer "curTime" is dropped and reported under
  /// "ERROREventsCache"; a damaged file is read as far as it can be, moved aside to
  /// "event.s.bad" and reported there too, naming the offset, what was wrong and what was
  /// lost; a damaged journal line costs that line only, and is reported.
  static void LoadEventsQueue();
  static UploadState GetUploadState();
  /// The session id of this process (a lower-case 36-character UUID), null before the
  /// component opened the session.
  static const engine::Json& SessionId();

  void OnCreate() override;
  void OnUpdate() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
};

}  // namespace Zorvo
