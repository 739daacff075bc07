// The development aids: the logging utility's texts, object paths and debug lines, and
// the components that refuse a release build or deactivate their object.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "base/debug/DebugUtils.h"
#include "base/debug/DeveloperTools.h"
#include "engine/backend/SceneDrawList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/render/DebugLines.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using testing_support::TestWorld;
using Zorvo::DebugUtils;

namespace {

// Builds the chain A, B, C, each the parent of the next, and asks for paths from C. The number
// counts names from the object upwards, while the text names an ancestor at which to stop.
TEST(DebugUtils, PathsOfAnObjectByLevelsAndByStopName) {
  TestWorld t;
  auto a = t.Make("A");
  auto b = engine::SceneObject::Create("B", Ref<engine::Transform>(&a->transform()));
  auto c = engine::SceneObject::Create("C", Ref<engine::Transform>(&b->transform()));
  const engine::Transform& tc = c->transform();
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, 2), "B.C");
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, 3), "A.B.C");
  // Asking for more levels than there are gives the whole path and no error.
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, 5), "A.B.C");
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, 1), "C");
  EXPECT_EQ(DebugUtils::GetPathToTransform(a->transform(), 5), "A");
  // The ancestor that stops the walk is itself left out, so stopping at A gives B.C. A name that
  // is not found lets the walk run to the root.
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, "A"), "B.C");
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, "B"), "C");
  EXPECT_EQ(DebugUtils::GetPathToTransform(tc, "Nowhere"), "A.B.C");
}

TEST(DebugUtils, AssertRaisesItsMessageOnlyWhenTheConditionFails) {
  EXPECT_NO_THROW(DebugUtils::Assert(true, "fine"));
  // The error is caught by hand because EXPECT_THROW would check the type but not the message.
  try {
    DebugUtils::Assert(false, "the stage has no monsters");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the stage has no monsters");
  }
  // The warning form lets a failed condition pass without raising.
  EXPECT_NO_THROW(DebugUtils::WarningAssert(false, "ignored"));
}

TEST(DebugUtils, LinesCarryTheTimeAndTheirMarkup) {
  TestWorld t;
  t.Step(30);
  // Clears whatever the start and the steps have logged, so the indices below count from the first
  // call here.
  t.ClearLogs();
  DebugUtils::Log("hello");
  DebugUtils::LogMessagesSystem("hub");
  DebugUtils::LogMessagesSystemIf(false, "not this");
  DebugUtils::LogBI("event");
  // The transform is passed as context, and its object's name is expected in the entry's stack
  // trace.
  DebugUtils::LogError("broken", &t.Make("Context").Get()->transform());
  DebugUtils::LogOnThread("worker");
  DebugUtils::LogCollection("list", std::vector<int>{1, 2});
  const auto& logs = t.logs();
  // Seven calls leave five entries: the one with a false condition and LogCollection add nothing.
  // Index 3 is therefore the error and index 4 the worker line.
  ASSERT_EQ(logs.size(), 5u);
  EXPECT_TRUE(std::regex_match(logs[0].condition, std::regex(R"(\d+\.\d\d: hello)"))) << logs[0].condition;
  EXPECT_EQ(logs[0].type, engine::LogType::Log);
  EXPECT_TRUE(std::regex_match(logs[1].condition, std::regex(R"(\d+\.\d\d: <color=teal>hub</color>)")));
  // The messages-system line is filed as a warning although it reports no problem, so a filter by
  // type will show it among the warnings.
  EXPECT_EQ(logs[1].type, engine::LogType::Warning);
  EXPECT_TRUE(std::regex_match(logs[2].condition, std::regex(R"(\d+\.\d\d: <color=aqua>event</color>)")));
  EXPECT_EQ(logs[3].type, engine::LogType::Error);
  EXPECT_EQ(logs[3].stackTrace, "context: Context");
  // The thread form stamps the time of day with seven decimals, where the others give a plain
  // number with two.
  EXPECT_TRUE(std::regex_match(logs[4].condition, std::regex(R"(\d\d:\d\d:\d\d\.\d{7}: worker)"))) << logs[4].condition;
  EXPECT_EQ(DebugUtils::LogStartTime(), DebugUtils::LogStartTime());
}

TEST(DebugUtils, ALineIsDrawnForItsDurationOrOneFrame) {
  TestWorld t{10};
  DebugUtils::DrawLine({0, 0, 0}, {1, 1, 0}, {1, 0, 0, 1});
  // Only this line has a duration; the one above gives none and lasts a single frame.
  DebugUtils::DrawLine({0, 0, 0}, {2, 0, 0}, {0, 1, 0, 1}, 0.35f);
  engine::SceneDrawList list;
  // The draw list is a snapshot, so it has to be built again after each step to show which lines
  // are left.
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items()[0].kind, engine::SceneDrawItem::Kind::Strip);
  // An item does not hold its points; it gives the index of its first one in the list's shared
  // array.
  EXPECT_EQ(list.points()[list.items()[0].firstPoint].color, (engine::Color{1, 0, 0, 1}));
  t.Step();
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 1u);  // the one-frame line is gone
  // Five steps have now passed in all, enough to outlast the duration of 0.35.
  t.Step(4);
  list.Build(t.world());
  EXPECT_TRUE(list.items().empty());
}

TEST(DeveloperTools, DebugEnableDisableRefusesAReleaseBuildNamingItsObject) {
  TestWorld t;
  engine::Application::SetDebugBuild(true);
  t.Make("Dev")->AddComponent<Zorvo::DebugEnableDisable>();
  // The same component is fine in a debug build, which shows that the error below comes from the
  // build flag alone.
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
  // The flag is static and so not tied to this world; it has to be set before the component is
  // added, since the check runs then, without a step.
  engine::Application::SetDebugBuild(false);
  t.Make("Probe")->AddComponent<Zorvo::DebugEnableDisable>();
  // The error does not reach the caller of AddComponent; it is found in the log as an exception
  // entry.
  auto errors = t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(errors.size(), 1u);
  // Searches for the text instead of comparing the whole entry, so whatever surrounds it in the
  // log line is free to change.
  EXPECT_NE(errors[0].condition.find("DebugEnableDisable on Probe at RELEASE!"), std::string::npos)
      << errors[0].condition;
}

TEST(DeveloperTools, AReleaseSceneWithDebugEnableDisableReportsItWhenLoaded) {
  testing_support::TempFolder files;
  // The object also carries a Disabler, which must not add an error of its own: exactly one is
  // expected.
  files.Write("Scenes/S.json", R"({"format": 1, "objects": [{"name": "Stray", "components": [
      {"type": "Zorvo.DebugEnableDisable"}, {"type": "Zorvo.Disabler"}]}]})");
  TestWorld t(60, files.path());
  // The flag must be set before the scene is loaded, because the component reports during the load
  // and no frame is run afterwards.
  engine::Application::SetDebugBuild(false);
  t.world().scenes().LoadScene("S");
  auto errors = t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("DebugEnableDisable on Stray at RELEASE!"), std::string::npos);
}

TEST(DeveloperTools, DisablerDeactivatesItsObjectOnRequest) {
  TestWorld t;
  auto o = t.Make("Popup");
  auto& disabler = o->AddComponent<Zorvo::Disabler>();
  disabler.Log();
  // Log leaves the object active; the call to Disable is what switches it off.
  EXPECT_TRUE(o->activeSelf());
  disabler.Disable();
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
