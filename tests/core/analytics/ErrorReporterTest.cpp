// The first unhandled exception: the analytics error, the on-screen text, the frozen game
// and the quit; later ones are left alone. And the shortening table over C++ names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/analytics/ErrorReporter.h"
#include "core/lifecycle/GameController.h"
#include "core/state/GameState.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using Zorvo::BI;
using Zorvo::ErrorReporter;

namespace {

// Throws in every update. The number in the message tells which throw was reported, and `thrown`
// shows that the updates went on.
class Thrower : public engine::Component {
 public:
  int thrown = 0;
  void OnUpdate() override {
    ++thrown;
    throw std::out_of_range("boom " + std::to_string(thrown));
  }
};

// Matches the bare name "ERROR" only, so errors queued under a longer name, such as "ERRORState",
// are not counted.
std::vector<BI::Record> Errors() {
  std::vector<BI::Record> found;
  for (const auto& record : BI::EventsQueue())
    if (record->At("event").AsString() == "ERROR") found.push_back(record);
  return found;
}

class ErrorCapture : public ::testing::Test {
 protected:
  // A fresh GameState comes first, then the controller, then the reporter, whose OnGameAwake() is
  // called by hand. The subscription collects in `shown` the text meant for the screen.
  void SetUp() override {
    Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
    t.Make("GameController")->AddComponent<Zorvo::GameController>();
    reporter = engine::Ref<ErrorReporter>(&t.world().resources().CreateAsset<ErrorReporter>());
    reporter->OnGameAwake();
    subscription = ErrorReporter::OnError().Subscribe([this](const std::string& text) { shown.push_back(text); });
  }

  testing_support::TestWorld t;
  engine::Ref<ErrorReporter> reporter;
  engine::Subscription subscription;
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(ErrorCapture, OnlyTheFirstExceptionIsReportedShownFrozenAndFollowedByAQuit) {
  // An error written to the log is no exception, so it must leave the reporter armed for the first
  // real one.
  engine::Log::Error("an error, not an exception");
  EXPECT_TRUE(ErrorReporter::IsArmed());
  auto& thrower = t.Make("Thrower")->AddComponent<Thrower>();
  t.Step(2);
  // The second throw proves that a time scale of 0 does not stop updates, and that a later
  // exception really occurred and was passed over.
  EXPECT_EQ(thrower.thrown, 2);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0]->At("error").AsString(), testing::StartsWith("Sys.out_of_range:boom 1 "));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], testing::StartsWith("ERROR: Sys.out_of_range:boom 1\n"));
  EXPECT_FALSE(ErrorReporter::IsArmed());
  EXPECT_EQ(engine::Time::timeScale(), 0);

  // The game's time stands still, so the delay before the quit cannot run on scaled time. It is
  // still pending after 9.5 seconds and over after 10.5.
  t.StepSeconds(9.5);
  EXPECT_FALSE(t.world().quitRequested());
  t.StepSeconds(1);
  EXPECT_TRUE(t.world().quitRequested());
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ErrorCapture, TheReportKeepsAThousandCharactersOfTheTraceAndTheScreenTheWholeOfIt) {
  // Longer than both cuts of the report, so the text on screen shows that neither was applied
  // there.
  const std::string trace(1200, 'x');
  ErrorReporter::CaptureLog("Problem", trace, engine::LogType::Exception);
  ASSERT_EQ(Errors().size(), 1u);
  // "Problem" + " " + 1000 characters of the trace, cut again to 254 by BI.Error.
  EXPECT_EQ(Errors()[0]->At("error").AsString(), "Problem " + std::string(246, 'x'));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ERROR: Problem\n" + trace);
}

TEST_F(ErrorCapture, MessagesOfOtherKindsAreIgnored) {
  // Each kind other than Exception must leave everything as it was: no record, no text, the
  // reporter armed and time running at 1.
  for (auto type : {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error, engine::LogType::Assert})
    ErrorReporter::CaptureLog("not this", "", type);
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(ErrorReporter::IsArmed());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The cases also fix what must stay. "print" and "point" contain "int" but do not become INT, and
// the blank before the last bracket of the map type remains. In the first case "Zorvo." becomes
// "Z.", " at " becomes "@", and the blanks before the bracket and after the comma go, giving
// Z.Game@Foo(x,y).
TEST(TrimErrorMessage, TheTableShortensFrameworkAndCppNames) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : std::vector<Case>{
           {"Zorvo.Game at Foo (x, y)", "Z.Game@Foo(x,y)"},
           {"std::out_of_range: vector::_M_range_check", "Sys.out_of_range:vector._M_range_check"},
           {"engine::DeadReferenceError: a dead handle", "E.NullRef:a dead handle"},
           {"Zorvo::ArgumentError: JSON key \"a\"", "Z.ArgumentEX:JSON key \"a\""},
           {"std::map<int, std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >",
            "DIC<INT,STR >"},
           {"std::runtime_error: print the point", "Sys.runtimeEX:print the point"},
           {"UnknownException: a non-standard exception was thrown", "UnknownEX:a non-standard exception was thrown"},
           {"Zorvo.Advertising.Ads. Done", "Z.Adv.Ads.Done"},
       })
    EXPECT_EQ(ErrorReporter::TrimErrorMessage(c.in), c.out) << c.in;
}
