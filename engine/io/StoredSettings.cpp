/*
 * Keeps typed settings in a map in memory and saves the whole map as one JSON file. Construction
 * loads the file, the static calls act on the running world's store, and each change only raises
 * dirty_. FlushIfChanged then turns the map into text and gives it to a background writer. A
 * failed write comes back through ReportFailedWrites, which raises dirty_ again so that a later
 * FlushIfChanged repeats it.
 */
#include "engine/io/StoredSettings.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"

namespace engine {

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Waits for writes already handed over but starts none, so changes that are merely marked dirty
// must be flushed before this. Exceptions are stopped here because one leaving a destructor ends
// the program.
StoredSettings::~StoredSettings() {
  try {
    WaitForWrites();
  } catch (...) {
    // Logging failed too; the writer's destructor still waits for the write.
  }
}

StoredSettings& StoredSettings::Current() { return World::Current().storedSettings(); }

void StoredSettings::Load() {
  auto text = Files::TryReadAll(file_);
  // A missing file, as on a first run, leaves the store empty without a log entry.
  if (!text) return;
  try {
    Json root = Json::Parse(*text);
    if (!root.is_object()) throw JsonError(JsonError::Kind::Access, "the file does not hold a JSON object");
    for (const auto& [section, entries] : root.AsObject()) {
      // The format entry is a number, so it has to be passed over before the check for an object.
      if (section == "format") continue;
      if (!entries.is_object())
        throw JsonError(JsonError::Kind::Access, "section \"" + section + "\" is not an object");
      for (const auto& [key, value] : entries.AsObject()) {
        // The section decides the type. All sections fill one map, so a key present in two keeps
        // the value read last. The float section takes any number kind, so both 3 and 3.0 load.
        // One entry of the wrong kind discards the whole load.
        if (section == "int" && value.is_int64())
          values_[key] = static_cast<int32_t>(value.AsInt64());
        else if (section == "float" && value.is_number())
          values_[key] = static_cast<float>(value.NumberValue());
        else if (section == "string" && value.is_string())
          values_[key] = value.AsString();
        else
          throw JsonError(JsonError::Kind::Access,
                          "value \"" + key + "\" in section \"" + section + "\" has the wrong kind");
      }
    }
  } catch (const std::exception& e) {
    // Keep the unreadable file for inspection instead of overwriting it later.
    values_.clear();
    // The suffix is appended to the full name: a.json becomes a.json.unreadable.
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    Log::Error("stored settings " + file_.string() + " are unreadable (" + e.what() + "); kept as " + aside.string() +
               ", starting empty");
    try {
      Files::Rename(file_, aside);
    } catch (const FileError&) {
    }
  }
}

// Splits the values by type because a bare JSON number would not tell Load whether it was an int
// or a float: SetInt("level", 3) ends up as "level": 3 under "int".
void StoredSettings::Flush() {
  JsonObject ints, floats, strings;
  for (const auto& [key, value] : values_) {
    if (auto* i = std::get_if<int32_t>(&value))
      ints.Set(key, Json(static_cast<int64_t>(*i)));
    else if (auto* f = std::get_if<float>(&value))
      floats.Set(key, Json(static_cast<double>(*f)));
    else
      strings.Set(key, Json(std::get<std::string>(value)));
  }
  JsonObject root;
  root.Set("format", Json(int64_t{1}));
  root.Set("int", Json(std::move(ints)));
  root.Set("float", Json(std::move(floats)));
  root.Set("string", Json(std::move(strings)));
  if (!writer_) writer_ = std::make_unique<BackgroundFileWriter>();
  // The text is complete before the hand-over, so later changes to the map cannot reach a write in
  // progress.
  writer_->Write(file_, Json(std::move(root)).DumpPretty());
  // Cleared at hand-over, not at completion; a failure sets it again.
  dirty_ = false;
}

void StoredSettings::ReportFailedWrites() {
  if (!writer_) return;
  for (const BackgroundFileWriter::Failure& failure : writer_->TakeFailures()) {
    // The values are still here: the next frame's end writes the whole store again.
    dirty_ = true;
    try {
      // Rethrowing is how the message is got out of a stored exception pointer.
      std::rethrow_exception(failure.error);
    } catch (const std::exception& e) {
      Log::Error("stored settings " + failure.path.string() + " were not saved: " + e.what());
    } catch (...) {
      Log::Error("stored settings " + failure.path.string() + " were not saved: an unknown error");
    }
  }
}

void StoredSettings::FlushIfChanged() {
  // Comes first so that a failure found now raises dirty_ and is retried in this same call.
  ReportFailedWrites();
  if (dirty_) Flush();
}

void StoredSettings::WaitForWrites() {
  // Waiting first lets the report include writes that finish only now. Nothing is rewritten here;
  // dirty_ stays raised for the next FlushIfChanged.
  if (writer_) writer_->Wait();
  ReportFailedWrites();
}

// Types are not converted: after SetFloat("x", 2), GetInt("x", 7) gives 7.
int32_t StoredSettings::GetInt(std::string_view key, int32_t defaultValue) {
  auto& s = Current();
  auto it = s.values_.find(key);
  if (it == s.values_.end()) return defaultValue;
  if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
  auto& s = Current();
  auto it = s.values_.find(key);
  if (it == s.values_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
  auto& s = Current();
  auto it = s.values_.find(key);
  if (it == s.values_.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

// Replaces the value and its type, so a key holds one value whichever setter ran last. Setting an
// equal value still marks the store dirty.
void StoredSettings::SetInt(std::string_view key, int32_t value) {
  auto& s = Current();
  s.values_.insert_or_assign(std::string(key), value);
  s.dirty_ = true;
}

void StoredSettings::SetFloat(std::string_view key, float value) {
  auto& s = Current();
  s.values_.insert_or_assign(std::string(key), value);
  s.dirty_ = true;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
  auto& s = Current();
  s.values_.insert_or_assign(std::string(key), std::string(value));
  s.dirty_ = true;
}

// True for a value of any type, so a typed getter may still give its default.
bool StoredSettings::HasKey(std::string_view key) { return Current().values_.contains(key); }

void StoredSettings::DeleteKey(std::string_view key) {
  auto& s = Current();
  // Deleting an absent key leaves dirty_ alone and causes no write.
  if (auto it = s.values_.find(key); it != s.values_.end()) {
    s.values_.erase(it);
    s.dirty_ = true;
  }
}

void StoredSettings::DeleteAll() {
  auto& s = Current();
  s.values_.clear();
  s.dirty_ = true;
}

void StoredSettings::Save() {
  StoredSettings& s = Current();
  // Writes even when nothing changed. If the write fails, the wait logs it and leaves the store
  // dirty.
  s.Flush();
  s.WaitForWrites();
}

}  // namespace engine
