#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// The analytics facade. Every subsystem reports named events (Event) and failures
/// (Error); each event is one record, a text-keyed map of JSON values, appended to a
/// process-wide first-in-first-out queue. The queue is class-wide, so events can be
/// reported before the component exists.
///
/// This form keeps the queue in memory only: uploading, the cache file and the session
/// bookkeeping of the component are not there yet, and records are not pooled.
class BI : public engine::Component {
 public:
  /// A record: shared with the queue once handed to Event.
  using Record = std::shared_ptr<engine::JsonObject>;

  /// Characters (UTF-16 code units) kept of an error text.
  static constexpr std::size_t ERROR_DESCRIPTION_MAX_LENGTH = 254;
  static constexpr std::size_t MAX_EVENTS_IN_QUEUE = 1000;

  /// A cleared record for the caller to fill and pass to Event.
  static Record GetDataObject();
  /// Gives back a record from GetDataObject without sending it.
  static void ReturnDataObject(const Record& record);
  /// Adds the common keys ("event", "curTime", "sessionID", "t", "version") to the record
  /// (a null record is replaced by a cleared one) and queues it. Past MAX_EVENTS_IN_QUEUE
  /// records the 500 oldest are dropped and "ClearedEventsPool" is reported.
  static void Event(const std::string& name, Record record);
  /// Reports "ERROR" + suffix with "error" = the text cut to 254 characters (no "error"
  /// key when the text is empty).
  static void Error(const std::string& suffix, const std::string& text);
  /// The same under "ERROR" alone.
  static void Error(const std::string& text);
  /// Reports the exception's full text, shortened by ErrorReporter::TrimErrorMessage.
  static void Error(const std::string& suffix, const std::exception& exception);
  /// The same under "ERROR" alone.
  static void Error(const std::exception& exception);
  /// The device model cut to 40 characters, or nothing when the platform gives none.
  static std::optional<std::string> GetDeviceName();

  /// The queued records, oldest first (transient: the queue changes with every event).
  static const std::deque<Record>& EventsQueue();
};

}  // namespace Zorvo
