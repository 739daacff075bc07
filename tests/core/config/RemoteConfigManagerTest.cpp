// The remote configuration document: the merges, the A/B test draw, the one-time message
// and the update prompt, and Init and Reconfigure of the consumers across starts, with the
// document served by a real HTTP server on 127.0.0.1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "core/analytics/BI.h"
#include "core/config/RemoteConfigManager.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "engine/data/Resources.h"
#include "engine/io/AppSettings.h"
#include "engine/math/Random.h"
#include "engine/web/Web.h"
#include "social/facebook/FacebookController.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

using testing::ElementsAre;
using Zorvo::BI;
using Zorvo::GameState;
using Zorvo::RemoteConfigManager;
using Ext = Zorvo::CollectionsExtensions;

namespace {

/// Every call a consumer got, as "Init:<document text>" or "Reconfigure:<document text>".
class RecordingConsumer : public Zorvo::ZorvoAsset, public Zorvo::IConfigurable {
 public:
  std::vector<std::string> calls;
  bool failInit = false;
  // Records the call before it throws, so a failing Init still shows up in calls.
  void Init(const Config& config) override {
    calls.push_back("Init:" + Text(config));
    if (failInit) throw std::runtime_error("cannot use it");
  }
  void Reconfigure(const Config& config) override { calls.push_back("Reconfigure:" + Text(config)); }
  // A missing document is written as null, which sets it apart from an empty object, {}.
  static std::string Text(const Config& config) { return config ? Ext::ToJson(*config) : "null"; }
};

/// Sets an environment variable for its lifetime (the locale is read when a world starts).
class ScopedEnv {
 public:
  // Copies the old value before setenv, which may invalidate the pointer from getenv. The name is
  // kept as a pointer and must outlive the object; the code passes a literal.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

/// Serves one configuration document (or a 404 while there is none) at the game's path.
class ConfigServer {
 public:
  // The handler is installed before the server starts. It runs on a server thread while the test
  // thread calls Serve and requests, so the mutex guards the document and the counter.
  ConfigServer() {
    path = "/com.zorvo.brimlow." + Zorvo::CurrentBundleVersion::version + ".json";
    http.server.Get(path, [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      // Counted before the document is looked at, so a request answered with 404 counts too.
      ++requests_;
      if (!document_) {
        response.status = 404;
        return;
      }
      response.set_content(*document_, "application/json");
    });
    base = http.Start();
  }
  // An empty optional makes the server answer 404 from then on.
  void Serve(std::optional<std::string> document) {
    std::lock_guard lock(mutex_);
    document_ = std::move(document);
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  testing_support::LocalHttpServer http;
  std::string base;
  std::string path;

 private:
  std::mutex mutex_;
  std::optional<std::string> document_;
  int requests_ = 0;
};

/// One start of the game: a fresh world whose state holds the given cache, a consumer
/// registered before the cache is applied, and the download run to its end.
struct Start {
  // The locale is set in the initialiser list because the world made in the body reads it; de_DE
  // makes DE the country whose overrides apply.
  explicit Start(ConfigServer& server) : locale("LC_ALL", "de_DE.UTF-8") {
    world = std::make_unique<testing_support::TestWorld>();
    engine::AppSettings::Override("remote_config.base_url", server.base);
    world->Make("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    consumer = engine::Ref<RecordingConsumer>(&world->world().resources().CreateAsset<RecordingConsumer>());
    auto state = std::make_unique<GameState>();
    // The A/B draw depends on this id, so a fixed one makes each start repeatable.
    state->Udid = "install-1";
    GameState::SetInstance(std::move(state));
  }
  // The cache is put in the game state before LoadConfig reads it, and the consumer is registered
  // before that call so that it gets Init when the cache is applied; without a cache that Init
  // gets null.
  void Run(std::optional<std::string> cache) {
    GameState::Instance().SavedJsonConfig = std::move(cache);
    RemoteConfigManager::Register(*consumer);
    RemoteConfigManager::LoadConfig();
    // A download may need several frames to start, arrive and be handled, so each round steps the
    // world and then waits for the requests in flight.
    for (int i = 0; i < 10; ++i) {
      world->Step();
      world->world().web().WaitForAll(10);
    }
  }
  // A record without an error text adds an empty string, so the size of the result is still the
  // number of reports.
  std::vector<std::string> Errors(const std::string& event) const {
    std::vector<std::string> texts;
    for (const auto& record : BI::EventsQueue())
      if (record->At("event").AsString() == event)
        texts.push_back(record->Contains("error") ? record->At("error").AsString() : "");
    return texts;
  }

  // First member, so it is set up before the world and restored after the world is gone.
  ScopedEnv locale;
  std::unique_ptr<testing_support::TestWorld> world;
  engine::Ref<RecordingConsumer> consumer;
};

Ext::Dictionary Parse(const std::string& text) { return Ext::DictionaryFromJson(text); }

}  // namespace

TEST(RemoteConfig, ATestsParametersWinOverTheCountrysAndBothOverTheBaseDocument) {
  ConfigServer server;
  Start start(server);
  // Set after Start, whose constructor installs a new game state. B stands first with chance 1, so
  // a fresh draw would pick it; the stored id must prevent that.
  GameState::Instance().TestId = "A";
  const std::string document =
      R"({"x":{"y":1,"z":2},"DE":{"x":{"y":3},"w":[1]},"test":[{"id":"B","chance":1,"params":{"x":{"y":9}}},)"
      R"({"id":"A","chance":1,"params":{"x":{"y":5}}}]})";
  start.Run(document);
  ASSERT_EQ(start.consumer->calls.size(), 1u);
  Ext::Dictionary seen = Parse(start.consumer->calls[0].substr(5));
  // y goes from 1 to 3 by the DE object and to 5 by test A, while z, which nothing overrides,
  // stays 2.
  EXPECT_EQ(Ext::ToJson(seen->At("x")), R"({"y":5,"z":2})");
  EXPECT_EQ(Ext::ToJson(seen->At("w")), "[1]");
  // The country object and the tests stay as they were.
  EXPECT_EQ(Ext::ToJson(seen->At("DE")), R"({"x":{"y":3},"w":[1]})");
  EXPECT_EQ(Ext::ToJson(seen->At("test")), Ext::ToJson(Parse(document)->At("test")));
}

TEST(RemoteConfig, AnObjectOnlyInTheOverridesIsReportedAndTheValueKept) {
  ConfigServer server;
  Start start(server);
  auto target = Parse(R"({"x":4,"a":[1,2],"o":{"k":1}})");
  // Objects are merged key by key, so o ends with k and n; arrays are replaced whole, so [1,2]
  // becomes [3]; a key missing in the target is added. Only x is refused, because an object would
  // take the place of the number 4.
  RemoteConfigManager::OverwriteConfig(target, Parse(R"({"x":{"y":1},"a":[3],"o":{"n":2},"new":{"m":1}})"));
  EXPECT_EQ(Ext::ToJson(*target), R"({"x":4,"a":[3],"o":{"k":1,"n":2},"new":{"m":1}})");
  EXPECT_THAT(start.Errors("ERRORRemoteConfig"), ElementsAre("x is a dictionary only in overrides"));
}

TEST(RemoteConfig, MalformedCountryTestAndMessagePartsAreReportedUnderTheirTags) {
  ConfigServer server;
  Start start(server);
  GameState::Instance().TestId = "A";
  start.Run(R"({"DE":5,"test":{"id":"A"},"message_id":"seven","message":"hi"})");
  EXPECT_EQ(start.Errors("ERRORRemoteConfigCC").size(), 1u);
  EXPECT_EQ(start.Errors("ERRORRemoteConfigTest").size(), 1u);
  ASSERT_EQ(start.consumer->calls.size(), 1u);  // the document is handed out all the same
  // Text that is no JSON counts as no cache. The consumer is registered a second time here, so
  // only its last call is checked.
  start.Run(std::string("not json"));
  EXPECT_EQ(start.consumer->calls.back(), "Init:null");
}

TEST(RemoteConfig, TheFirstStartWithoutNetworkInitsWithNullAndTheNextStoresTheDocumentAndDrawsATest) {
  ConfigServer server;
  std::optional<std::string> saved;
  {
    Start start(server);
    // Nothing has been served yet, so the server answers 404 and there is neither a document to
    // save nor a test to draw.
    start.Run(std::nullopt);
    EXPECT_THAT(start.consumer->calls, ElementsAre("Init:null"));
    EXPECT_FALSE(GameState::Instance().SavedJsonConfig);
    EXPECT_FALSE(GameState::Instance().TestId);
  }
  const std::string document = R"({"ads":1,"test":[{"id":"A","chance":1,"params":{"ads":2}}]})";
  server.Serve(document);
  {
    Start start(server);
    start.Run(std::nullopt);
    EXPECT_THAT(start.consumer->calls,
                ElementsAre("Init:null", R"(Reconfigure:{"ads":2,"test":[{"id":"A","chance":1,"params":{"ads":2}}]})"));
    // The document is saved as served, with ads at 1; the test's ads of 2 goes only into what the
    // consumers get, so overrides can be applied afresh at the next start.
    EXPECT_EQ(GameState::Instance().SavedJsonConfig, document);
    EXPECT_EQ(GameState::Instance().TestId, "A");
    EXPECT_THAT(RemoteConfigManager::availableTestIDs(), ElementsAre("A"));
    ASSERT_FALSE(Zorvo::FacebookController::PendingEvents().empty());
    EXPECT_EQ(Zorvo::FacebookController::PendingEvents().back().eventName, "Test_A");
  }
}

TEST(RemoteConfig, ThreeStartsWithD1D2D2KeepD1CachedAndReconfigureWithD2EachTime) {
  ConfigServer server;
  const std::string d1 = R"({"v":1})", d2 = R"({"v":2})";
  std::optional<std::string> cache;
  // Each start gets the cache the last one left. Only the first, which finds none, stores its
  // download; the later ones keep d1 saved, begin with Init of d1 and move to d2 by Reconfigure
  // once it arrives.
  for (const std::string& served : {d1, d2, d2}) {
    server.Serve(served);
    Start start(server);
    start.Run(cache);
    cache = GameState::Instance().SavedJsonConfig;
    EXPECT_EQ(cache, d1);
    if (served == d1)
      EXPECT_THAT(start.consumer->calls, ElementsAre("Init:null", "Reconfigure:" + d1));
    else
      EXPECT_THAT(start.consumer->calls, ElementsAre("Init:" + d1, "Reconfigure:" + d2));
  }
  EXPECT_EQ(server.requests(), 3);
}

// A refused download changes nothing beyond the report: the saved text stays, and the consumer
// gets Init with it and no Reconfigure.
TEST(RemoteConfig, ADownloadThatIsNoJsonObjectIsReportedAndTheCacheKept) {
  ConfigServer server;
  const std::string cached = R"({"v":1})";
  struct Case {
    std::string served;
    const char* error;  // the start of the report
  };
  for (const Case& c : std::vector<Case>{{R"({"v":2,})", "invalid JSON: "},
                                         {R"({"v": 2 "w": 3})", "invalid JSON: "},
                                         {R"({"v":.5})", "invalid JSON: "},
                                         {"[2]", "the JSON root is array, not an object"}}) {
    SCOPED_TRACE(c.served);
    server.Serve(c.served);
    Start start(server);
    start.Run(cached);
    auto errors = start.Errors("ERRORRemoteConfig");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    EXPECT_EQ(GameState::Instance().SavedJsonConfig, cached);
    EXPECT_THAT(start.consumer->calls, ElementsAre("Init:" + cached));
  }
}

// A valid cache is not overwritten by a differing download. A damaged one is, so the error appears
// once and the next start begins with the good document.
TEST(RemoteConfig, ADamagedCacheIsReportedCountsAsNoneAndTheNextGoodDownloadReplacesIt) {
  ConfigServer server;
  const std::string document = R"({"v":2})";
  server.Serve(document);
  for (const std::string& damaged :
       {std::string(R"({"v":1)"), std::string(R"({"v":1,})"), std::string("[1]"), std::string(3, '\0')}) {
    SCOPED_TRACE(testing::PrintToString(damaged));
    std::optional<std::string> cache;
    {
      Start start(server);
      start.Run(damaged);
      auto errors = start.Errors("ERRORRemoteConfig");
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_THAT(errors[0], testing::StartsWith("the cached document counts as none until a download replaces it: "));
      EXPECT_THAT(start.consumer->calls, ElementsAre("Init:null", "Reconfigure:" + document));
      cache = GameState::Instance().SavedJsonConfig;
      EXPECT_EQ(cache, document);
    }
    Start next(server);
    next.Run(cache);
    EXPECT_TRUE(next.Errors("ERRORRemoteConfig").empty());
    EXPECT_THAT(next.consumer->calls, ElementsAre("Init:" + document));
  }
}

TEST(RemoteConfig, LeadingZerosAndABarePointReadAsNumbers) {
  ConfigServer server;
  // Strict JSON forbids these four forms, yet the parser takes them; .5, with no digit before the
  // point, is refused in the test of bad downloads.
  server.Serve(R"({"v":007,"w":-01,"x":1.,"y":00.5})");
  Start start(server);
  start.Run(std::nullopt);
  EXPECT_TRUE(start.Errors("ERRORRemoteConfig").empty());
  EXPECT_THAT(start.consumer->calls, ElementsAre("Init:null", R"(Reconfigure:{"v":7,"w":-1,"x":1,"y":0.5})"));
}

TEST(RemoteConfig, ADownloadEqualToTheCacheDoesNothingAndShowsNoPendingMessage) {
  ConfigServer server;
  const std::string document = R"({"message_id":7,"message":"Hello"})";
  server.Serve(document);
  Start start(server);
  start.world->Make("UI")->AddComponent<Zorvo::UIManager>();
  start.Run(document);
  EXPECT_THAT(start.consumer->calls, ElementsAre("Init:" + document));
  // A pending message would be shown on this dispatch; a download equal to the cache leaves none
  // pending.
  Zorvo::GlobalMessagesHub::Instance().Dispatch(*Zorvo::GameLoadedMessage::instance);
  EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("InformationPopup"));
  EXPECT_EQ(GameState::Instance().MessageId, 0u);
  EXPECT_TRUE(RemoteConfigManager::availableTestIDs().empty());
}

TEST(RemoteConfig, AMessageIsShownOnceWhenTheGameHasLoadedAndANewIdShowsItsOwn) {
  ConfigServer server;
  Start start(server);
  auto ui = engine::Ref<Zorvo::UIManager>(&start.world->Make("UI")->AddComponent<Zorvo::UIManager>());
  auto shownText = [&]() -> std::optional<std::string> {
    const auto* parameters = ui->PopupParameters("InformationPopup");
    if (!parameters) return std::nullopt;
    return parameters->at("text");
  };
  server.Serve(R"({"message_id":7,"message":"Hello"})");
  // The cache has to differ from the served document, or the download would count as unchanged and
  // bring no message.
  start.Run(R"({"cached":true})");
  EXPECT_FALSE(shownText());  // waits for the game to load
  Zorvo::GlobalMessagesHub::Instance().Dispatch(*Zorvo::GameLoadedMessage::instance);
  EXPECT_EQ(shownText(), "Hello");
  EXPECT_EQ(GameState::Instance().MessageId, 7u);
  const auto* parameters = ui->PopupParameters("InformationPopup");
  EXPECT_EQ(parameters->at("dismissible"), "True");
  EXPECT_EQ(parameters->at("yes_btn"), "OK");
  EXPECT_FALSE(parameters->contains("no_btn"));

  // The popup is hidden first so that a text found later can only come from a new one. Id 7 is
  // already stored as shown and brings nothing; id 8 differs and does.
  ui->HidePopup("InformationPopup", true);
  RemoteConfigManager::ReadMessageConfig(Parse(R"({"message_id":7,"message":"Hello"})"));
  RemoteConfigManager::ShowRemoteMessagePopup();
  EXPECT_FALSE(shownText());
  RemoteConfigManager::ReadMessageConfig(Parse(R"({"message_id":8,"message":"Again"})"));
  RemoteConfigManager::ShowRemoteMessagePopup();
  EXPECT_EQ(shownText(), "Again");
}

TEST(RemoteConfig, TheUpdatePromptIsDueOnlyWhenTheLatestVersionDiffersAsText) {
  ConfigServer server;
  Start start(server);
  const std::string& version = Zorvo::CurrentBundleVersion::version;
  struct Case {
    std::string document;
    bool due;
  };
  // A differing text is enough, whatever the order of the versions, so 0.0.1 counts as an update.
  // Without latest_v, or with suggest_update false, nothing is due.
  for (const Case& c : std::vector<Case>{{R"({"suggest_update":true,"latest_v":")" + version + R"("})", false},
                                         {R"({"suggest_update":true,"latest_v":"0.0.1"})", true},
                                         {R"({"suggest_update":true})", false},
                                         {R"({"suggest_update":false,"latest_v":"9"})", false}}) {
    // Reading clears the flag, so this call drops anything left by the case before.
    RemoteConfigManager::ShouldNotifyAboutUpdate();
    RemoteConfigManager::ParseJson(c.document);
    EXPECT_EQ(RemoteConfigManager::ShouldNotifyAboutUpdate(), c.due) << c.document;
    EXPECT_FALSE(RemoteConfigManager::ShouldNotifyAboutUpdate()) << "cleared once read";
  }
  auto ui = engine::Ref<Zorvo::UIManager>(&start.world->Make("UI")->AddComponent<Zorvo::UIManager>());
  RemoteConfigManager::ParseJson(std::string(R"({"suggest_update":true,"latest_v":"2.0"})"));
  // No ShouldNotifyAboutUpdate comes between, as it would clear the flag the popup depends on.
  RemoteConfigManager::ShowRemoteMessagePopup();
  EXPECT_TRUE(ui->IsPopupShown("UpdateGamePopup"));
}

TEST(RemoteConfig, TheTestDrawIsSequentialAndTheSameForTheSameInstall) {
  ConfigServer server;
  Start start(server);
  // Draws once for each of 4000 install ids. As the same id draws the same test, the counts do not
  // vary between runs.
  auto shares = [](const std::string& document) {
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) {
      GameState::Instance().Udid = "install-" + std::to_string(i);
      counts[RemoteConfigManager::SelectTestID(Parse(document))]++;
    }
    return counts;
  };
  // B's chance of 1 takes every install that A left, so none goes without a test.
  auto even = shares(R"({"test":[{"id":"A","chance":0.5},{"id":"B","chance":1}]})");
  EXPECT_EQ(even[""], 0);
  EXPECT_NEAR(even["A"] / 4000.0, 0.5, 0.03);
  EXPECT_NEAR(even["B"] / 4000.0, 0.5, 0.03);
  // Tests are tried in order, each with its own chance: A takes 0.2, B takes 0.2 of the remaining
  // 0.8 = 0.16, and 0.64 get no test.
  auto low = shares(R"({"test":[{"id":"A","chance":0.2},{"id":"B","chance":0.2}]})");
  EXPECT_NEAR(low["A"] / 4000.0, 0.2, 0.03);
  EXPECT_NEAR(low["B"] / 4000.0, 0.16, 0.03);
  EXPECT_NEAR(low[""] / 4000.0, 0.64, 0.03);

  // One install draws the same test again, and the game's own generator is untouched.
  GameState::Instance().Udid = "fixed-device";
  // Notes the value that follows seed 42, then seeds again; if a draw used the shared generator,
  // the value read at the end would differ.
  engine::Random::InitState(42);
  const float before = engine::Random::value();
  engine::Random::InitState(42);
  const auto document = Parse(R"({"test":[{"id":"A","chance":0.5},{"id":"B","chance":0.5},{"id":"C","chance":1}]})");
  const std::string first = RemoteConfigManager::SelectTestID(document);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RemoteConfigManager::SelectTestID(document), first);
  EXPECT_FLOAT_EQ(engine::Random::value(), before);
  // Elements without an id or a chance, and an empty id, are passed over.
  EXPECT_EQ(
      RemoteConfigManager::SelectTestID(Parse(R"({"test":[5,{"id":"X"},{"id":"","chance":1},{"id":"Y","chance":1}]})")),
      "Y");
}

TEST(RemoteConfig, ConsumersRunInRegistrationOrderAndAFailingOneDoesNotStopTheOthers) {
  ConfigServer server;
  server.Serve(R"({"v":2})");
  Start start(server);
  // Only Init throws, so this consumer still gets Reconfigure and leaves exactly one error.
  start.consumer->failInit = true;
  auto second = engine::Ref<RecordingConsumer>(&start.world->world().resources().CreateAsset<RecordingConsumer>());
  second->SetName("Second");
  RemoteConfigManager::Register(*second);
  RemoteConfigManager::Register(*second);  // twice: it gets every call twice
  start.Run(R"({"v":1})");
  EXPECT_THAT(second->calls,
              ElementsAre(R"(Init:{"v":1})", R"(Init:{"v":1})", R"(Reconfigure:{"v":2})", R"(Reconfigure:{"v":2})"));
  EXPECT_THAT(start.consumer->calls, ElementsAre(R"(Init:{"v":1})", R"(Reconfigure:{"v":2})"));
  auto errors = start.Errors("ERRORRemoteConfigInit");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("cannot use it"));
  // A consumer registered once the cache is applied gets Init with the document in force.
  auto late = engine::Ref<RecordingConsumer>(&start.world->world().resources().CreateAsset<RecordingConsumer>());
  // Gets v 2 from the download and not the cached v 1, and as Init, since it has seen no document
  // before.
  RemoteConfigManager::Register(*late);
  EXPECT_THAT(late->calls, ElementsAre(R"(Init:{"v":2})"));
}

TEST(RemoteConfig, AnEmptyHostKeepsTheDownloadOffAndSaysSoOnce) {
  ConfigServer server;
  server.Serve(R"({"v":1})");
  Start start(server);
  // Comes after Start, whose constructor sets the address of the local server.
  engine::AppSettings::Override("remote_config.base_url", "");
  start.Run(std::nullopt);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_THAT(start.consumer->calls, ElementsAre("Init:null"));
  EXPECT_EQ(RemoteConfigManager::CONFIG_URL(), "");
  int notes = 0;
  for (const auto& entry : start.world->logs())
    notes += entry.condition.find("\"remote_config.base_url\" is empty") != std::string::npos;
  EXPECT_EQ(notes, 1);
}
