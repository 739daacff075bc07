#include "engine/core/Log.h"

#include <typeinfo>

#include "engine/core/Ref.h"

namespace engine {
namespace {

Event<const LogEntry&>& Stream() {
  // Not reset per world: its subscribers are log outputs the app and tools install for the process.
  static Event<const LogEntry&> stream;
  return stream;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Write(LogEntry entry) {
  // A subscriber that throws must not take the logging call (often a catch handler) down.
  try {
    Stream().Invoke(entry);
  } catch (...) {
  }
}

void Log::Info(std::string_view message) { Write({LogType::Log, std::string(message), {}}); }
void Log::Warning(std::string_view message) { Write({LogType::Warning, std::string(message), {}}); }
void Log::Error(std::string_view message) { Write({LogType::Error, std::string(message), {}}); }
void Log::Assert(std::string_view message) { Write({LogType::Assert, std::string(message), {}}); }

void Log::Exception(const std::exception& error, std::string_view where) {
  ExceptionEntry(TypeNameOf(error), error.what(), where);
}

void Log::ExceptionEntry(std::string_view typeName, std::string_view text, std::string_view where) {
  std::string condition(typeName);
  condition += ": ";
  condition += text;
  Write({LogType::Exception, std::move(condition), std::string(where)});
}

Subscription Log::Subscribe(std::function<void(const LogEntry&)> handler) {
  return Stream().Subscribe(std::move(handler));
}

std::string Log::TypeNameOf(const std::exception& error) { return detail::DemangledName(typeid(error).name()); }

}  // namespace engine
