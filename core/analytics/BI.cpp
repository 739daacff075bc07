#include "core/analytics/BI.h"

#include "core/analytics/ErrorReporter.h"
#include "core/lifecycle/ScreenConfig.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/io/Files.h"
#include "services/time/TimeUtils.h"

namespace Zorvo {
namespace {

struct AnalyticsState {
  std::deque<BI::Record> eventsQueue;
  int32_t eventCounter = 0;
  engine::Json sessionId;  // null until the component opens a session
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

ENGINE_STATIC_RESET([] { State() = AnalyticsState{}; });

// The first `length` UTF-16 code units of a UTF-8 text; a character is never split.
std::string ClampUtf16(const std::string& text, std::size_t length) {
  std::size_t units = 0, i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    std::size_t codeUnits = bytes == 4 ? 2 : 1;
    if (units + codeUnits > length) break;
    units += codeUnits;
    i += std::min(bytes, text.size() - i);
  }
  return text.substr(0, i);
}

}  // namespace

BI::Record BI::GetDataObject() { return std::make_shared<engine::JsonObject>(); }

void BI::ReturnDataObject(const Record& record) {
  if (record) record->Clear();
}

void BI::Event(const std::string& name, Record record) {
  AnalyticsState& s = State();
  if (!record) record = GetDataObject();
  record->Set("event", name);
  record->Set("curTime", static_cast<int64_t>(TimeUtils::NowUnixTimestamp()));
  record->Set("sessionID", s.sessionId);
  record->Set("t", s.eventCounter++);
  record->Set("version", CurrentBundleVersion::version);
  s.eventsQueue.push_back(std::move(record));
  if (s.eventsQueue.size() > MAX_EVENTS_IN_QUEUE) {
    s.eventsQueue.erase(s.eventsQueue.begin(), s.eventsQueue.begin() + 500);
    Event("ClearedEventsPool", nullptr);
  }
}

void BI::Error(const std::string& suffix, const std::string& text) {
  Record record;
  if (!text.empty()) {
    record = GetDataObject();
    record->Set("error", ClampUtf16(text, ERROR_DESCRIPTION_MAX_LENGTH));
  }
  Event("ERROR" + suffix, record);
}

void BI::Error(const std::string& text) { Error(std::string(), text); }

void BI::Error(const std::string& suffix, const std::exception& exception) {
  Error(suffix, ErrorReporter::TrimErrorMessage(engine::Log::TypeNameOf(exception) + ": " + exception.what()));
}

void BI::Error(const std::exception& exception) { Error(std::string(), exception); }

std::optional<std::string> BI::GetDeviceName() {
  // The desktop's model name, as its firmware tables give it.
  auto model = engine::Files::TryReadAll("/sys/devices/virtual/dmi/id/product_name");
  if (!model) return std::nullopt;
  while (!model->empty() && (model->back() == '\n' || model->back() == ' ')) model->pop_back();
  if (model->empty()) return std::nullopt;
  return ClampUtf16(*model, 40);
}

const std::deque<BI::Record>& BI::EventsQueue() { return State().eventsQueue; }

ENGINE_REGISTER_TYPE(BI, "Zorvo.BI");

}  // namespace Zorvo
