#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/Json.h"

namespace Zorvo {

/// The analytics queue's copy on disk, kept so that a kill loses no record. Two files in
/// the private files folder:
///
/// - the cache ("event.s"): one JSON array of the records, head first, as the queue was at
///   the last compaction (start, pause, quit); no file for an empty queue. Its format is
///   the records' own text: no key of this class ever enters a record;
/// - the journal ("event.j"): one line per change since then, appended at once (a kill of
///   the program loses none) and flushed to disk at most FLUSH_SECONDS later (FlushIfDue,
///   each frame), so a power cut loses at most that much and a burst of records costs one
///   flush instead of one each: a header naming the cache it follows ("@<records> <digest of its bytes>"),
///   "+<id> <record text>" per queued record and "-<id>" per record the server took or the
///   queue dropped. Ids live only in the journal: the cache's records are 1 to n in their
///   order, later records count on. Each line starts with a checksum of the rest, so a
///   damaged or torn line costs that line only.
///
/// At start (Open) both are merged: the cache is read as far as it can be (a damaged one
/// keeps the whole records before the damage and those after the next record boundary it
/// can find, and is kept aside as "event.s.bad"), the journal's lines are applied, then the
/// merged records are written as the cache (temporary file and rename) and a new journal
/// started. A journal whose header names another cache (a crash between those two writes,
/// or a damaged cache) still adds its records, leaving out those the cache already holds.
/// Failures to write are logged and never thrown: memory stays the truth. Main thread only.
class EventsCache {
 public:
  using Record = std::shared_ptr<engine::JsonObject>;

  /// A cache file read as far as it could be.
  struct CacheRead {
    /// The elements read whole, in order.
    std::vector<engine::Json> elements;
    /// Set when the file is damaged: where the first fault is and what it is.
    std::optional<std::size_t> damageOffset;
    std::string damage;
    /// Bytes that could not be read, and the records they held (counted by their
    /// "curTime" keys, so an estimate).
    std::size_t bytesLost = 0;
    std::size_t recordsLost = 0;
  };

  /// Suffix of a damaged cache kept aside (replacing an older one).
  static constexpr const char* DAMAGED_EXTENSION = ".bad";

  EventsCache(std::string cachePath, std::string journalPath);

  /// Reads the text of a cache file as far as it can (see the class comment).
  static CacheRead ReadCache(std::string_view text);
  /// Whether a record read back can be uploaded; what is wrong when it cannot.
  static std::optional<std::string> RecordProblem(const engine::Json& element);

  /// Merges the cache and the journal, writes the merged records as the cache and starts
  /// a journal holding `early` (records queued before, which stay in memory). Returns the
  /// merged records, head first; `problems` gets one text per fault met (for the
  /// "ERROREventsCache" report).
  std::vector<Record> Open(const std::deque<Record>& early, std::vector<std::string>& problems);
  /// Journals a record just queued.
  void Added(const Record& record);
  /// Journals records taken by the server or dropped; records it does not know are skipped.
  void Removed(const std::vector<Record>& records);
  /// Writes the queue as the cache (none when empty) and starts a new journal.
  void Compact(const std::deque<Record>& queue);
  /// Flushes the journal to disk when lines written FLUSH_SECONDS ago or more are not yet.
  void FlushIfDue();
  /// Real seconds a written journal line may wait for its flush to disk.
  static constexpr double FLUSH_SECONDS = 1.0;

 private:
  void Append(const std::string& lines);
  void Renumber(const std::deque<Record>& queue);

  std::string cachePath_;
  std::string journalPath_;
  // The journal id of every record queued since it was opened; erased once removed.
  std::unordered_map<const engine::JsonObject*, uint64_t> ids_;
  uint64_t nextId_ = 1;
  // False until a compaction wrote both files: appends would name a cache not on disk.
  bool journalOpen_ = false;
  // The steady-clock time of the first journal line not yet flushed to disk, if any.
  std::optional<std::chrono::steady_clock::time_point> unflushedSince_;
};

}  // namespace Zorvo
