// Whole runs against a local HTTP server: the first scene downloads the configuration
// document and applies it, and every analytics event reaches the server once, signed,
// also when the server was down for a run and the events waited in "event.s".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "base/crypto/CryptoUtils.h"
#include "core/analytics/BI.h"
#include "core/analytics/EventsCache.h"
#include "core/config/ConfigurationManager.h"
#include "core/config/RemoteConfigManager.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ScreenConfig.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/web/Web.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MakersServer.h"
#include "tests/support/TestWorld.h"

using Ext = Zorvo::CollectionsExtensions;

namespace {

constexpr const char* kKey = "e2e-signing-key-of-30-chars-ok";
constexpr const char* kDocument =
    R"({"ads":{"interstitial":true},"params":{"coinsMultiplier":2.5,"specialEvent":"spring"}})";

/// The maker's servers with this test's document.
class MakersServer : public testing_support::MakersServer {
 public:
  MakersServer() : testing_support::MakersServer(kDocument) {}
};

/// A base URL where nothing listens: a server's port, taken and given up again.
std::string DownServer() {
  testing_support::LocalHttpServer closed;
  std::string url = closed.Start();
  closed.Stop();
  return url;
}

/// Runs the executable for 30 seconds of its clock; returns its exit status.
int RunGame(const std::filesystem::path& dataDir, const std::string& base) {
  std::string command = std::string("\"") + BRIMLOW_EXECUTABLE + "\" --headless --fixed-fps 60 --seconds 30" +
                        " --data-dir \"" + dataDir.string() + "\"" + " --set remote_config.base_url=" + base +
                        " --set analytics.url=" + base + "/events" + " --set analytics.key=" + kKey +
                        " > /dev/null 2>&1";
  return std::system(command.c_str());
}

/// The records of the posted bodies, each checked for its signature.
std::vector<Ext::Dictionary> SignedRecords(const std::vector<std::string>& bodies) {
  std::vector<Ext::Dictionary> records;
  for (const std::string& body : bodies) {
    Ext::Dictionary parsed = Ext::DictionaryFromJson(body);
    EXPECT_TRUE(parsed) << body;
    if (!parsed) continue;
    const std::string& data = parsed->At("data").AsString();
    EXPECT_EQ(parsed->At("auth").AsString(), Zorvo::CryptoUtils::EncodeHmac(data, kKey));
    records.push_back(Ext::DictionaryFromJson(data));
  }
  return records;
}

}  // namespace

TEST(OnlineRun, TheFirstSceneDownloadsTheDocumentAppliesItAndPostsSignedEvents) {
  MakersServer server;
  testing_support::TestWorld t(60);
  engine::AppSettings::Override("remote_config.base_url", server.base);
  engine::AppSettings::Override("analytics.url", server.base + "/events");
  engine::AppSettings::Override("analytics.key", kKey);
  t.world().scenes().LoadScene(engine::AppSettings::Get("engine.firstScene"));
  for (int frame = 0; frame < 600; ++frame) {
    t.Step();
    t.world().web().WaitForAll(10);
  }
  ASSERT_TRUE(Zorvo::GameController::IsGameLoaded());
  EXPECT_EQ(server.configRequests, 1);
  // The configuration consumer of the asset list got the downloaded document.
  EXPECT_FLOAT_EQ(Zorvo::ConfigurationManager::remoteFloatParams().at(Zorvo::FloatParam::CoinsMultiplier), 2.5f);
  EXPECT_EQ(Zorvo::ConfigurationManager::remoteStringParams().at(Zorvo::StringParam::SpecialEvent), "spring");
  EXPECT_EQ(Ext::ToJson(*Zorvo::RemoteConfigManager::LoadedConfig()), kDocument);
  EXPECT_TRUE(Zorvo::BI::EventsQueue().empty());
  std::vector<std::string> names;
  for (const auto& record : SignedRecords(server.bodies())) names.push_back(record->At("event").AsString());
  EXPECT_THAT(names, testing::IsSupersetOf({"started", "new", "State"}));
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}

TEST(OnlineRun, EventsOfARunWithTheServerDownWaitInTheCacheAndReachTheServerOnceLater) {
  testing_support::TempFolder data;
  MakersServer server;
  ASSERT_EQ(RunGame(data.path(), DownServer()), 0);
  ASSERT_TRUE(engine::Files::Exists(data.path() / "event.s")) << "the first run's events wait in the cache";
  // The cache and its journal together: records queued after the cache was written at quit
  // (the notifications handed over then are reported) wait in the journal.
  std::vector<std::string> problems;
  const std::vector<Zorvo::EventsCache::Record> waiting =
      Zorvo::EventsCache((data.path() / "event.s").string(), (data.path() / "event.j").string()).Open({}, problems);
  ASSERT_FALSE(waiting.empty());
  EXPECT_TRUE(problems.empty());
  const std::size_t firstRunEvents = waiting.size();
  const std::string firstSession = waiting.front()->At("sessionID").AsString();

  ASSERT_EQ(RunGame(data.path(), server.base), 0);
  EXPECT_EQ(server.configRequests, 1);
  std::vector<Ext::Dictionary> received = SignedRecords(server.bodies());
  // Whatever the second run could not send waits in the cache for the next one.
  if (engine::Files::Exists(data.path() / "event.s")) {
    Ext::List left = Ext::ArrayListFromJson(engine::Files::ReadAll(data.path() / "event.s"), Ext::READS_OWN_OUTPUT);
    ASSERT_TRUE(left);
    for (const auto& record : *left) received.push_back(record.SharedObject());
  }
  // Every event of both runs exactly once: per session, the counters 0, 1, 2 ... with no
  // gap and no repeat.
  std::map<std::string, std::vector<int64_t>> countersBySession;
  for (const auto& record : received)
    countersBySession[Ext::GetString(*record, "sessionID", "")].push_back(record->At("t").IntegerValue());
  ASSERT_EQ(countersBySession.size(), 2u);
  for (auto& [session, counters] : countersBySession) {
    std::sort(counters.begin(), counters.end());
    for (std::size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i], static_cast<int64_t>(i)) << session;
  }
  EXPECT_EQ(countersBySession[firstSession].size(), firstRunEvents);
}
