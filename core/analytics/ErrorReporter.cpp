#include "core/analytics/ErrorReporter.h"

#include <array>
#include <string_view>
#include <utility>

#include "base/routines/RoutineUtils.h"
#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Application.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

engine::Subscription& LogSubscription() {
  static engine::PerWorld<engine::Subscription> subscription;
  return *subscription;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Replaces `word` only where it stands alone: "int" in "std.vector<int>", not in "print".
void ReplaceWord(std::string& text, std::string_view word, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(word, at)) != std::string::npos) {
    const bool startsWord = at == 0 || !IsIdentifierChar(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !IsIdentifierChar(text[end]);
    if (startsWord && endsWord) {
      text.replace(at, word.size(), to);
      at += to.size();
    } else {
      at = end;
    }
  }
}

// One replacement of the table: plain text everywhere, or a word standing alone.
struct Replacement {
  std::string_view from;
  std::string_view to;
  bool wholeWord = false;
};

// The table in its fixed order; each step works on the result of the one before. Names
// are those the C++ runtime and our engine print, after "::" became ".".
constexpr std::array<Replacement, 25> kReplacements{{
    {"__cxx11.", ""},                            // 1: the library's ABI namespace inside std, which adds nothing
    {" at ", "@"},                               // 2
    {" [0x00000] in <filename unknown>:0", ""},  // 3
    {"engine.", "E."},                           // 4: the engine's namespace
    {"std.", "Sys."},                            // 5: the runtime library's root namespace
    {"Zorvo.", "Z."},                            // 6
    {"Product.", "P."},                          // 7
    {".Advertising.", ".Adv."},                  // 8
    {".Collections.", ".Col."},                  // 9
    {".Reporting.", ".Rep."},                    // 10
    {"DeadReferenceError", "NullRef"},           // 11: a dead or unset handle dereferenced
    {" Object reference not set to an instance of an object", "Obj ref"},           // 12
    {" A null value was found where an object instance was required.", "A null."},  // 13
    {" The given key was not present in the dictionary", "Key not found"},          // 14
    {"int", "INT", true},  // 15: the 32-bit integer, as a word ("print" stays)
    {"Sys.basic_string<char, Sys.char_traits<char>, Sys.allocator<char> >", "STR"},  // 16
    {"Sys.unordered_map<", "DIC<"},  // 17: the dictionaries, with their template brackets
    {"Sys.map<", "DIC<"},            // 17
    {"Exception", "EX"},             // 18: error types end in Exception ...
    {"_error", "EX"},                // 18: ... or, in C++, in "_error" ...
    {"Error", "EX"},                 // 18: ... or "Error"
    {" (", "("},                     // 19
    {": ", ":"},                     // 20
    {". ", "."},                     // 21
    {", ", ","},                     // 22
}};

}  // namespace

engine::Event<const std::string&>& ErrorReporter::OnError() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

std::string ErrorReporter::TrimErrorMessage(const std::string& text) {
  std::string result = text;
  ReplaceAll(result, "::", ".");
  for (const Replacement& step : kReplacements) {
    if (step.wholeWord)
      ReplaceWord(result, step.from, step.to);
    else
      ReplaceAll(result, step.from, step.to);
  }
  return result;
}

bool ErrorReporter::IsArmed() { return LogSubscription().active(); }

void ErrorReporter::CaptureLog(const std::string& condition, const std::string& stackTrace, engine::LogType logType) {
  if (logType != engine::LogType::Exception) return;
  LogSubscription().Unsubscribe();
  const std::string shortCondition = TrimErrorMessage(condition);
  const std::string shortStack = TrimErrorMessage(stackTrace);
  BI::Error(shortCondition + " " + ZorvoExtensions::Clamp(shortStack, REPORTED_STACK_TRACE_LENGTH));
  try {
    OnError().Invoke("ERROR: " + shortCondition + "\n" + shortStack);
  } catch (const std::exception& e) {
    // A subscriber that cannot show the text must not keep the game from freezing and quitting.
    engine::Log::Warning(std::string("an ErrorReporter.OnError subscriber failed: ") + e.what());
  }
  if (auto controller = GameController::Instance())
    RoutineUtils::DelayRealSeconds(
        *controller, [] { engine::Application::Quit(); }, QUIT_DELAY_SECONDS);
  engine::Time::SetTimeScale(0);
}

void ErrorReporter::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  LogSubscription() = engine::Log::Subscribe(
      [](const engine::LogEntry& entry) { CaptureLog(entry.condition, entry.stackTrace, entry.type); });
}

ENGINE_REGISTER_TYPE(ErrorReporter, "Zorvo.ErrorReporter");

}  // namespace Zorvo
