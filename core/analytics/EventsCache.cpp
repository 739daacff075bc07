/*
 * Rebuilds the queue of analytics records from two files, then journals later changes to it. Open
 * gathers records from ReadCache and the journal's lines and hands them to Compact, which writes
 * both files anew. Added and Removed do nothing until a Compact has succeeded. They find a
 * record's journal number in ids_ by its address, so callers must pass the same shared objects
 * they queued. Append notes when the first unflushed line was written, and FlushIfDue acts on that
 * time.
 */
#include "core/analytics/EventsCache.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "base/collections/CollectionsExtensions.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Zorvo {
namespace {

using Ext = CollectionsExtensions;

// The longest record text the cache reader follows before it gives a value up as damaged.
constexpr std::size_t MAX_RECORD_BYTES = 256 * 1024;

uint32_t Checksum(std::string_view text) {
  // FNV-1a: enough to tell a damaged or torn line from a whole one.
  uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The 64-bit form of the hash above, taken over the cache's bytes. The journal header stores it,
// and Open applies the journal's removals to the cache only when it matches.
uint64_t Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Fills the digits from the right, four bits at a time, so the text has a fixed width with leading
// zeros: Hex(0x1a2b, 8) gives "00001a2b". Open relies on that width to find the body after the
// checksum.
std::string Hex(uint64_t value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 0xF];
  return text;
}

// One journal line: the checksum of its body, a space, the body and a line break.
std::string Line(const std::string& body) { return Hex(Checksum(body), 8) + " " + body + "\n"; }

std::string HeaderBody(std::size_t records, std::string_view cacheBytes) {
  return "@" + std::to_string(records) + " " + Hex(Digest(cacheBytes), 16);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t p) {
  while (p < text.size() && IsSpace(text[p])) ++p;
  return p;
}

// The end of the JSON value starting at `p` (brackets balanced, strings closed), or npos
// when the text ends first or the value is longer than a record can be. Only its extent:
// the parser checks the value itself.
std::size_t ScanValue(std::string_view text, std::size_t p) {
  // The cap bounds the work on a bracket or quote that never closes, which ReadCache may meet
  // repeatedly while it searches. `p` must lie inside the text, since text[p] is read next.
  const std::size_t limit = std::min(text.size(), p + MAX_RECORD_BYTES);
  const char first = text[p];
  if (first != '{' && first != '[' && first != '"') {
    // A number or a word ends at a blank, comma or closing bracket. Starting at p + 1 takes at
    // least one character, so even a stray "," comes back as a value, which the parser then
    // rejects.
    std::size_t end = p + 1;
    while (end < limit && !IsSpace(text[end]) && text[end] != ',' && text[end] != ']' && text[end] != '}') ++end;
    return end;
  }
  int depth = 0;
  bool inString = false;
  for (std::size_t i = p; i < limit; ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the \" in "a\"b" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      if (!inString && depth == 0) return i + 1;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[')
      ++depth;
    else if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
    }
  }
  return std::string_view::npos;
}

std::size_t CountRecords(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("\"curTime\":"); at != std::string_view::npos; at = text.find("\"curTime\":", at + 1))
    ++count;
  return count;
}

// Whether a value read after a damaged stretch is surely a record of ours, not a piece of one.
bool LooksLikeRecord(const engine::Json& value) {
  if (!value.is_object()) return false;
  const engine::JsonObject& object = value.AsObject();
  const engine::Json* event = object.Find("event");
  const engine::Json* curTime = object.Find("curTime");
  const engine::Json* counter = object.Find("t");
  return event && event->is_string() && curTime && curTime->is_integer() && counter && counter->is_integer();
}

// Turns a parse failure into nullopt. The offset counts from the start of `text`, not of the file,
// and is 0 when the parser names none, so ReadCache adds the position of the value.
std::optional<engine::Json> TryParse(std::string_view text, std::string* error = nullptr,
                                     std::size_t* errorOffset = nullptr) {
  try {
    return engine::Json::Parse(text, Ext::READS_OWN_OUTPUT);
  } catch (const engine::JsonError& e) {
    if (error) *error = e.what();
    if (errorOffset) *errorOffset = e.offset().value_or(0);
    return std::nullopt;
  }
}

// What identifies a record whatever keys its uploads added: its name, time, session and counter.
std::string IdentityOf(const engine::JsonObject& record) {
  std::string identity;
  for (const char* key : {"event", "curTime", "sessionID", "t"}) {
    const engine::Json* value = record.Find(key);
    identity += value ? value->Dump() : std::string("-");
    // Keeps neighbouring values apart: without it, session 1 with counter 23 and session 12 with
    // counter 3 would read alike.
    identity += '\x1f';
  }
  return identity;
}

std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Takes plain digits only, to the very end: "12" gives 12, while "", "12x", "0" and a number
// beyond 64 bits give nullopt. Zero is refused because ids start at 1.
std::optional<uint64_t> ParseId(std::string_view text) {
  uint64_t id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
  return id;
}

}  // namespace

EventsCache::EventsCache(std::string cachePath, std::string journalPath)
    : cachePath_(std::move(cachePath)), journalPath_(std::move(journalPath)) {}

std::optional<std::string> EventsCache::RecordProblem(const engine::Json& element) {
  if (!element.is_object()) return std::string("is ") + element.kindName() + ", not an object";
  const engine::Json* curTime = element.AsObject().Find("curTime");
  if (!curTime) return std::string("has no \"curTime\"");
  if (!curTime->is_integer())
    return std::string("has a \"curTime\" that is ") + curTime->kindName() + ", not an integer";
  return std::nullopt;
}

EventsCache::CacheRead EventsCache::ReadCache(std::string_view text) {
  CacheRead read;
  // Records only the first fault; bytesLost and recordsLost still add up over later ones.
  auto damaged = [&](std::size_t at, const std::string& what) {
    if (read.damageOffset) return;
    read.damageOffset = at;
    read.damage = what;
  };
  // After a fault at `from`: the next whole record, or the end of the text. Counts what
  // lies between as lost and returns where reading goes on (npos: nothing more to read).
  auto resynchronise = [&](std::size_t lostFrom, std::size_t searchFrom) -> std::size_t {
    for (std::size_t at = text.find('{', searchFrom); at != std::string_view::npos; at = text.find('{', at + 1)) {
      const std::size_t end = ScanValue(text, at);
      if (end == std::string_view::npos) continue;
      std::optional<engine::Json> value = TryParse(text.substr(at, end - at));
      if (!value || !LooksLikeRecord(*value)) continue;
      read.bytesLost += at - lostFrom;
      read.recordsLost += CountRecords(text.substr(lostFrom, at - lostFrom));
      return at;
    }
    read.bytesLost += text.size() - lostFrom;
    read.recordsLost += CountRecords(text.substr(lostFrom));
    return std::string_view::npos;
  };

  std::size_t p = SkipSpace(text, 0);
  if (p == text.size()) {
    damaged(0, text.empty() ? "the file is empty" : "the file holds only blanks");
    read.bytesLost = text.size();
    return read;
  }
  if (text[p] == '[') {
    ++p;
  } else {
    damaged(p, std::string("the file does not start with a JSON array"));
    p = resynchronise(p, p);
  }
  bool expectValue = false;  // after a comma, a value must follow
  while (p != std::string_view::npos) {
    p = SkipSpace(text, p);
    if (p >= text.size()) {
      damaged(p, "the file ends before its array is closed");
      break;
    }
    // After a comma, "]" falls through to ScanValue as a one-character value and fails to parse,
    // so "[{...},]" is reported as damaged.
    if (text[p] == ']' && !expectValue) {
      p = SkipSpace(text, p + 1);
      if (p < text.size()) {
        damaged(p, "text follows the array");
        p = resynchronise(p, p);
        continue;
      }
      break;
    }
    const std::size_t start = p;
    const std::size_t end = ScanValue(text, p);
    if (end == std::string_view::npos) {
      damaged(start, "a record is cut short or unbalanced");
      // The search starts one character on, as the value at `start` has just failed; the loss
      // still counts from `start`.
      p = resynchronise(start, start + 1);
      expectValue = false;
      continue;
    }
    std::string error;
    std::size_t errorOffset = 0;
    std::optional<engine::Json> value = TryParse(text.substr(start, end - start), &error, &errorOffset);
    if (!value) {
      damaged(start + errorOffset, error);
      p = resynchronise(start, start + 1);
      expectValue = false;
      continue;
    }
    // Any value that parses is kept, even a number or a string; Open drops those that are no
    // records but keeps their places.
    read.elements.push_back(std::move(*value));
    p = SkipSpace(text, end);
    if (p < text.size() && text[p] == ',') {
      ++p;
      expectValue = true;
    } else if (p < text.size() && text[p] == ']') {
      expectValue = false;
    } else if (p < text.size()) {
      damaged(p, "a record is followed by neither \",\" nor \"]\"");
      p = resynchronise(p, p);
      expectValue = false;
    } else {
      expectValue = false;
    }
  }
  return read;
}

std::vector<EventsCache::Record> EventsCache::Open(const std::deque<Record>& early,
                                                   std::vector<std::string>& problems) {
  // The cache: every element it holds, by position (ids 1 to n), and its exact bytes.
  std::string cacheBytes;
  // A dropped element leaves an empty slot, so the record at index i keeps the id i + 1 that the
  // journal uses. Closing the gap would make "-3" remove another record.
  std::vector<std::optional<Record>> base;
  bool cacheWhole = true;
  if (engine::Files::Exists(cachePath_)) {
    try {
      cacheBytes = engine::Files::ReadAll(cachePath_);
    } catch (const std::exception& e) {
      // Goes on with empty text, which ReadCache reports as damage, so the file is moved aside if
      // possible before Compact writes or deletes at that path.
      problems.push_back(std::string("the analytics cache cannot be read: ") + e.what());
    }
    CacheRead read = ReadCache(cacheBytes);
    for (std::size_t i = 0; i < read.elements.size(); ++i) {
      if (auto problem = RecordProblem(read.elements[i])) {
        problems.push_back("dropped cached record " + std::to_string(i) + ": it " + *problem);
        base.emplace_back();
        continue;
      }
      base.emplace_back(read.elements[i].SharedObject());
    }
    if (read.damageOffset) {
      cacheWhole = false;
      const std::string aside = cachePath_ + DAMAGED_EXTENSION;
      std::string keptAs = "moved aside to event.s" + std::string(DAMAGED_EXTENSION);
      try {
        engine::Files::Rename(cachePath_, aside);
      } catch (const std::exception& e) {
        keptAs = "not moved aside (" + std::string(e.what()) + ")";
      }
      // What was wrong comes last: a long report is cut at its end.
      problems.push_back("the analytics cache is damaged and " + keptAs + ": " +
                         Counted(read.elements.size(), "record") + " kept, " + Counted(read.bytesLost, "byte") +
                         " (about " + Counted(read.recordsLost, "record") + ") lost; at byte " +
                         std::to_string(*read.damageOffset) + ": " + read.damage);
    }
  }

  // The journal, line by line; a line whose checksum fails is skipped and reported.
  std::optional<std::pair<std::size_t, std::string>> header;
  // Ordered by id, and ids grow as records are queued, so the walk below restores the queue's
  // order.
  std::map<uint64_t, Record> added;
  std::set<uint64_t> removedFromBase;
  if (auto journal = engine::Files::TryReadAll(journalPath_)) {
    // Every journal starts with its header: an empty one lost it, and whatever it held.
    if (journal->empty()) problems.push_back("the analytics journal is empty: its header and records are lost");
    std::size_t offset = 0, number = 0;
    while (offset < journal->size()) {
      const std::size_t newline = journal->find('\n', offset);
      // Only the last line can lack its break. It is still used when its checksum holds, as when
      // nothing but the break was lost.
      const bool torn = newline == std::string::npos;
      const std::size_t end = torn ? journal->size() : newline;
      const std::string_view line = std::string_view(*journal).substr(offset, end - offset);
      const std::size_t lineOffset = offset;
      offset = torn ? journal->size() : newline + 1;
      ++number;
      if (line.empty()) continue;
      auto reportLine = [&](const std::string& why) {
        problems.push_back("dropped journal line " + std::to_string(number) + " at byte " + std::to_string(lineOffset) +
                           " (" + std::to_string(line.size()) + " bytes): " + why);
      };
      // Eight hex digits, a space and at least one character of body make 10; the length is tested
      // first, so line[8] here and body[0] below exist.
      if (line.size() < 10 || line[8] != ' ' || Hex(Checksum(line.substr(9)), 8) != line.substr(0, 8)) {
        reportLine(torn ? "it is cut short" : "its checksum does not match");
        continue;
      }
      const std::string_view body = line.substr(9);
      if (body[0] == '@') {
        const std::size_t space = body.find(' ');
        auto count = space == std::string_view::npos ? std::nullopt : ParseId(body.substr(1, space - 1));
        // ParseId refuses 0, yet "@0" starts the header of an empty queue.
        if (body.substr(1, space - 1) == "0") count = 0;
        if (!header && count) header.emplace(*count, std::string(body.substr(space + 1)));
        continue;
      }
      if (body[0] == '-') {
        if (auto id = ParseId(body.substr(1))) {
          // An id not among the added records belongs to the cache. If its "+" line was damaged
          // instead, the removal has no effect: the id then lies above the cache's count.
          if (added.erase(*id) == 0) removedFromBase.insert(*id);
          continue;
        }
        reportLine("it names no record");
        continue;
      }
      if (body[0] == '+') {
        const std::size_t space = body.find(' ');
        auto id = space == std::string_view::npos ? std::nullopt : ParseId(body.substr(1, space - 1));
        if (!id) {
          reportLine("it names no record");
          continue;
        }
        std::string error;
        std::optional<engine::Json> value = TryParse(body.substr(space + 1), &error);
        if (!value) {
          reportLine(error);
          continue;
        }
        if (auto problem = RecordProblem(*value)) {
          reportLine("its record " + *problem);
          continue;
        }
        added.emplace(*id, value->SharedObject());
        continue;
      }
      reportLine("it is no journal entry");
    }
  }

  // The journal's ids of the cache's records hold when it names these very bytes; else
  // only its added records count, less those the cache already holds.
  const bool follows =
      cacheWhole && header && header->first == base.size() && header->second == Hex(Digest(cacheBytes), 16);
  std::vector<Record> merged;
  std::set<std::string> identities;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (!base[i]) continue;
    // Without a matching header the ids may belong to another cache, so removals are not applied:
    // a record may come back, but none is dropped by mistake.
    if (follows && removedFromBase.count(i + 1)) continue;
    identities.insert(IdentityOf(**base[i]));
    merged.push_back(*base[i]);
  }
  for (auto& [id, record] : added) {
    if (follows && id <= base.size()) continue;  // no journal adds under a cache record's id
    if (!follows && identities.count(IdentityOf(*record))) continue;
    merged.push_back(record);
  }

  std::deque<Record> all(merged.begin(), merged.end());
  // Once this succeeds, both files stand for the merged records and ids run from 1 again. `merged`
  // shares its objects with `all`, so Removed later finds the returned records by address.
  Compact(all);
  if (journalOpen_) {
    std::string lines;
    for (const Record& record : early) {
      // Early records get the ids after the merged ones (with 5 merged, the first is 6) and go out
      // in one write. They are not in the returned list.
      ids_[record.get()] = nextId_;
      lines += Line("+" + std::to_string(nextId_++) + " " + Ext::ToJson(*record));
    }
    if (!lines.empty()) Append(lines);
  }
  return merged;
}

void EventsCache::Added(const Record& record) {
  if (!journalOpen_ || !record) return;
  const uint64_t id = nextId_++;
  ids_[record.get()] = id;
  Append(Line("+" + std::to_string(id) + " " + Ext::ToJson(*record)));
}

// Erasing the id makes a second removal of the same record a no-op. While the journal is closed
// nothing is noted; the next successful Compact takes the queue as it then is.
void EventsCache::Removed(const std::vector<Record>& records) {
  if (!journalOpen_) return;
  std::string lines;
  for (const Record& record : records) {
    auto it = ids_.find(record.get());
    if (it == ids_.end()) continue;
    lines += Line("-" + std::to_string(it->second));
    ids_.erase(it);
  }
  if (!lines.empty()) Append(lines);
}

// The order matters: the cache first, then a journal whose header names its bytes. After a crash
// in between, the old journal meets a cache it does not name, and Open skips its removals and the
// records already present. `queue` must be the whole queue, as whatever it lacks is gone from both
// files.
void EventsCache::Compact(const std::deque<Record>& queue) {
  std::string bytes;
  try {
    if (queue.empty()) {
      engine::Files::Delete(cachePath_);
    } else {
      engine::JsonArray records;
      records.reserve(queue.size());
      for (const Record& record : queue) records.emplace_back(record);
      bytes = Ext::ToJson(records);
      engine::Files::WriteAtomic(cachePath_, bytes);
    }
  } catch (const std::exception& e) {
    // The journal still follows the cache on disk: both stay as they are.
    engine::Log::Warning(std::string("cannot write the analytics cache: ") + e.what());
    return;
  }
  try {
    engine::Files::WriteAtomic(journalPath_, Line(HeaderBody(queue.size(), bytes)));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("cannot start the analytics journal: ") + e.what());
    journalOpen_ = false;
    return;
  }
  Renumber(queue);
  journalOpen_ = true;
  unflushedSince_.reset();
}

void EventsCache::Append(const std::string& lines) {
  try {
    engine::Files::Append(journalPath_, lines);
    // Only the first waiting line sets the time. Were each append to renew it, a steady stream
    // could put the flush off for ever; lines at 0.0 s and 0.9 s are both flushed by the first
    // call from 1.0 s on.
    if (!unflushedSince_) unflushedSince_ = std::chrono::steady_clock::now();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("cannot append to the analytics journal: ") + e.what());
  }
}

void EventsCache::FlushIfDue() {
  if (!unflushedSince_ ||
      std::chrono::steady_clock::now() - *unflushedSince_ < std::chrono::duration<double>(FLUSH_SECONDS))
    return;
  // Cleared before the attempt, so a failing flush is logged once, not each frame; the next Append
  // starts a new wait.
  unflushedSince_.reset();
  try {
    engine::Files::Flush(journalPath_);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("cannot flush the analytics journal: ") + e.what());
  }
}

// Must get the queue just written as the cache, since ids follow its order: three records get 1 to
// 3 and the next added one 4. Clearing first also drops the addresses of records no longer queued,
// which a new object could reuse.
void EventsCache::Renumber(const std::deque<Record>& queue) {
  ids_.clear();
  nextId_ = 1;
  for (const Record& record : queue) ids_[record.get()] = nextId_++;
}

}  // namespace Zorvo
