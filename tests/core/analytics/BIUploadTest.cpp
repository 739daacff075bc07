// The analytics upload against a real HTTP server on 127.0.0.1: the signed body, the
// upload keys, the back-off, dropping after ten failures, and the cache file across
// pauses, quits and starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "base/crypto/CryptoUtils.h"
#include "core/analytics/BI.h"
#include "core/state/GameState.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/web/Web.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"

using testing::ElementsAre;
using Zorvo::BI;
using Ext = Zorvo::CollectionsExtensions;

namespace {

constexpr const char* kKey = "0123456789abcdefghijABCDEFGHIJ";  // 30 printable characters

/// Collects the bodies posted to "/events"; answers with `status`.
class EventsServer {
 public:
  // The handler runs on the server's own thread while the test reads from another, so the vectors
  // are touched only under the mutex, and the getters hand out copies. `status` is atomic for the
  // same reason: a test may change it between two requests.
  EventsServer() {
    http.server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      contentTypes_.push_back(request.get_header_value("Content-Type"));
      response.status = status;
      if (response.status == 200) taken_.push_back(request.body);
      response.set_content("{}", "application/json");
    });
    base = http.Start();
  }
  // Every body that arrived, refused ones included, so a record that is retried shows up once for
  // each attempt. Use taken() to ask what the server accepted.
  std::vector<std::string> bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  /// The bodies answered with 200: the records the server took.
  std::vector<std::string> taken() {
    std::lock_guard lock(mutex_);
    return taken_;
  }
  std::vector<std::string> contentTypes() {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }
  /// The records received, as parsed from each body's "data".
  std::vector<Ext::Dictionary> records() {
    std::vector<Ext::Dictionary> result;
    for (const std::string& body : bodies())
      result.push_back(Ext::DictionaryFromJson(Ext::DictionaryFromJson(body)->At("data").AsString()));
    return result;
  }
  std::vector<std::string> eventNames() {
    std::vector<std::string> names;
    for (const auto& record : records()) names.push_back(record->At("event").AsString());
    return names;
  }

  std::atomic<int> status{200};
  testing_support::LocalHttpServer http;
  std::string base;

 private:
  std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::vector<std::string> contentTypes_;
  std::vector<std::string> taken_;
};

class BIUpload : public ::testing::Test {
 protected:
  // The settings are in place before any BI component exists. Making the component is left to each
  // test, because it loads the cache file at once, and a test may first have to write that file or
  // change the GameState.
  void SetUp() override {
    engine::AppSettings::Override("analytics.url", server.base + "/events");
    engine::AppSettings::Override("analytics.key", kKey);
  }
  // Runs after every test of this fixture, so whatever path a test takes, the signing key must not
  // turn up in a log entry.
  void TearDown() override {
    for (const auto& entry : t.logs()) EXPECT_EQ(entry.condition.find(kKey), std::string::npos) << entry.condition;
  }

  // Adding the component merges the cache file into the queue and queues the "started" event, so
  // records a test adds afterwards stand behind "started".
  engine::Ref<BI> MakeBI() { return engine::Ref<BI>(&t.Make("BI")->AddComponent<BI>()); }
  /// One frame, then every request sent in it has its reply before the next frame.
  void Frame() {
    t.Step();
    t.world().web().WaitForAll(10);
  }
  // The condition is tested before the first frame, so one that already holds costs no frame, and
  // once more after the last. The cap of 2000 frames turns a wait that never ends into a failed
  // assertion.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  bool Uploading() { return BI::GetUploadState().waitForCallback; }
  std::string CachePath() { return BI::EventsCachePath(); }

  // Declared before the world, so it is destroyed after it: the server is still there while the
  // world and its web requests are torn down.
  EventsServer server;
  testing_support::TestWorld t;
};

}  // namespace

TEST_F(BIUpload, EachRecordIsPostedAloneWithItsUploadKeysAndTheSignatureOfItsText) {
  Zorvo::GameState::Instance().TestId = "B";
  MakeBI();
  BI::Record data = BI::GetDataObject();
  data->Set("name", "caf\xC3\xA9");  // é: sent as an escape, so the signed text is ASCII
  BI::Event("Custom", data);
  ASSERT_TRUE(StepUntil([&] { return BI::EventsQueue().empty(); }));

  std::vector<std::string> bodies = server.bodies();
  ASSERT_FALSE(bodies.empty());
  for (const std::string& body : bodies) {
    Ext::Dictionary parsed = Ext::DictionaryFromJson(body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *parsed) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("stream", "data", "auth"));
    EXPECT_EQ(parsed->At("stream").AsString(), "");
    const std::string& text = parsed->At("data").AsString();
    // The signature covers the "data" string exactly as it stands after the outer parse. Writing
    // the record out again before signing could change its text and with it the signature.
    EXPECT_EQ(parsed->At("auth").AsString(), Zorvo::CryptoUtils::EncodeHmac(text, kKey));
    for (char c : body) EXPECT_TRUE(c >= 32 && c <= 126) << "non-ASCII byte in the body";
  }
  // No content type of our own: the transport's default for a POSTed body.
  EXPECT_EQ(server.contentTypes().back(), "application/x-www-form-urlencoded");

  // The component queued "started" before the test queued "Custom", and records leave from the
  // front one at a time, so the last one received is the custom one.
  Ext::Dictionary custom = server.records().back();
  std::vector<std::string> keys;
  for (const auto& [key, value] : *custom) keys.push_back(key);
  // The country code is present only in some environments, so the test takes its presence from the
  // record itself and checks only its place.
  const std::string country = custom->Contains("countryCode") ? "countryCode" : "";
  std::vector<std::string> expected{"name", "event", "curTime", "sessionID", "t",       "version",
                                    "lag",  "UDID",  "UID",     "app",       "osBrand", "testID"};
  // Index 9 is where "app" stands in the list without a country (name 0, event 1, up to UID 8), so
  // the key is expected between "UID" and "app".
  if (!country.empty()) expected.insert(expected.begin() + 9, country);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(custom->At("name").AsString(), "caf\xC3\xA9");
  // The escape is looked for in the inner text, after one parse. It is therefore part of what was
  // signed, not something the outer JSON added.
  EXPECT_NE(Ext::DictionaryFromJson(bodies.back())->At("data").AsString().find("caf\\u00e9"), std::string::npos);
  EXPECT_EQ(custom->At("app").AsString(), "Brimlow");
  EXPECT_EQ(custom->At("UDID").AsString(), *Zorvo::GameState::Instance().Udid);
  EXPECT_EQ(custom->At("UID").AsString(), *Zorvo::GameState::Instance().UserId);
  EXPECT_EQ(custom->At("testID").AsString(), "B");
  EXPECT_EQ(custom->At("sessionID").AsString(), BI::SessionId().AsString());
  EXPECT_EQ(BI::SessionId().AsString().size(), 36u);
  EXPECT_THAT(server.eventNames(), testing::Contains("started"));
}

TEST_F(BIUpload, UidFallsBackToTheDeviceIdAndAnOldRecordKeepsOrGetsItsVersion) {
  Zorvo::GameState& state = Zorvo::GameState::Instance();
  // Both changes come before MakeBI(), as the records are completed from the GameState when they
  // are uploaded: without a UserId the UID takes the UDID's value, and Version fills in for a
  // record that has none.
  state.UserId.reset();
  state.Version = "0.9";
  // Two records of an older cache: one with its own version, one without any.
  engine::Files::WriteAll(CachePath(),
                          R"([{"event":"old","curTime":100,"version":"0.5"},{"event":"older","curTime":90}])");
  MakeBI();
  ASSERT_TRUE(StepUntil([&] { return BI::EventsQueue().empty(); }));
  auto records = server.records();
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0]->At("event").AsString(), "old");
  EXPECT_EQ(records[0]->At("version").AsString(), "0.5");
  EXPECT_EQ(records[1]->At("event").AsString(), "older");
  EXPECT_EQ(records[1]->At("version").AsString(), "0.9");
  for (const auto& record : records) EXPECT_EQ(record->At("UID"), record->At("UDID"));
  // A "curTime" of 100 lies decades back, so the lag worked out at upload must be large. The bound
  // is loose because the exact value depends on the clock.
  EXPECT_GT(records[0]->At("lag").AsInt64(), 1000);
}

// Measures the back-off from outside, by watching the waiting flag after each frame. A rise of the
// flag is a new attempt and a fall is a handled failure; the frames between a fall and the next
// rise are the wait.
TEST_F(BIUpload, FailuresSquareTheBackOffAndItNeverShrinksOnAFailure) {
  server.status = 500;
  MakeBI();
  std::vector<int64_t> waits;
  int64_t handledAt = -1;
  bool wasUploading = false;
  int attemptsSeen = 0;
  // The four waits add up to 4 + 16 + 256 + 65536 = 65812 frames, and the attempts themselves take
  // a few more, so the cap of 70000 leaves room and still ends a run in which uploading has
  // stopped.
  for (int64_t frame = 0; attemptsSeen < 5 && frame < 70000; ++frame) {
    Frame();
    const bool uploading = Uploading();
    if (uploading && !wasUploading) {
      // Counts only the idle frames between the two edges: a failure handled in frame 10 and an
      // attempt seen in frame 15 give 15 - 10 - 1 = 4. The first attempt has no failure before it
      // and gives no wait.
      if (handledAt >= 0) waits.push_back(frame - handledAt - 1);
      ++attemptsSeen;
    }
    if (!uploading && wasUploading) handledAt = frame;
    wasUploading = uploading;
  }
  // Each wait is the square of the one before: 4 * 4 = 16, 16 * 16 = 256, 256 * 256 = 65536.
  EXPECT_THAT(waits, ElementsAre(4, 16, 256, 65536));
  EXPECT_EQ(BI::GetUploadState().attempts, 4);  // the fifth is in flight
  EXPECT_EQ(BI::EventsQueue().front()->At("event").AsString(), "started");
}

TEST_F(BIUpload, TheTenthFailureInARowDropsTheRecordAndTheNextStartsWithTheGrownBackOff) {
  server.status = 500;
  MakeBI();
  BI::Event("second", nullptr);
  for (int failure = 1; failure <= 10; ++failure) {
    ASSERT_TRUE(StepUntil([&] { return Uploading(); })) << failure;
    ASSERT_TRUE(StepUntil([&] { return !Uploading(); })) << failure;
    // Without these resets the fourth wait alone would be 65536 frames, far over the 2000 that
    // StepUntil allows. The tenth failure gets no reset, so the state it leaves can be read below.
    if (failure < 10) {
      EXPECT_EQ(BI::GetUploadState().attempts, failure);
      // A resume resets the back-off; the count of failures goes on.
      t.world().NotifyPause(true);
      t.world().NotifyPause(false);
    }
  }
  EXPECT_EQ(BI::GetUploadState().attempts, 0);
  // The last reset came after the ninth failure, so this is the growth of a single failure.
  // Dropping the record clears the count of failures but leaves the back-off as it has grown.
  EXPECT_EQ(BI::GetUploadState().backoff, 16);
  EXPECT_EQ(BI::EventsQueue().front()->At("event").AsString(), "second");
  std::vector<std::string> names = server.eventNames();
  // The server keeps refused bodies too, so ten copies mean ten attempts, and none was made after
  // the drop.
  EXPECT_EQ(std::count(names.begin(), names.end(), "started"), 10);
}

TEST_F(BIUpload, APauseCachesTheQueueAndTheResumeNeitherLosesNorRepeatsARecord) {
  server.status = 500;  // nothing leaves before the pause
  MakeBI();
  BI::Event("beforePause", nullptr);
  Frame();
  // Lets the attempt in flight be handled first, so the pause finds no request still open.
  StepUntil([&] { return !Uploading(); });
  t.world().NotifyPause(true);
  ASSERT_TRUE(engine::Files::Exists(CachePath()));
  Ext::List cached = Ext::ArrayListFromJson(engine::Files::ReadAll(CachePath()), Ext::READS_OWN_OUTPUT);
  ASSERT_TRUE(cached);
  // The event of the pause itself is queued before the file is written, so it is part of the
  // cache. Its "index" counts focus changes: 0 here and 1 for the "GainedFocus" that follows.
  EXPECT_EQ(cached->back().AsObject().At("event").AsString(), "LostFocus");
  EXPECT_EQ(cached->back().AsObject().At("index").IntegerValue(), 0);

  BI::Event("whilePaused", nullptr);
  for (int i = 0; i < 20; ++i) Frame();  // no uploads while paused
  t.world().NotifyPause(false);
  // The cache stays: the journal beside it goes on from it, so nothing is read back twice.
  EXPECT_TRUE(engine::Files::Exists(CachePath()));
  // Switched only after the resume, so everything taken from here on was either kept in the queue
  // over the pause or added during it.
  server.status = 200;
  ASSERT_TRUE(StepUntil([&] { return BI::EventsQueue().empty(); }));

  std::vector<std::string> names = server.eventNames();
  // The failed attempts of the first record repeat it; every other record arrives once.
  for (const char* name : {"beforePause", "LostFocus", "whilePaused", "GainedFocus"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  auto gained = server.records().back();
  EXPECT_EQ(gained->At("event").AsString(), "GainedFocus");
  EXPECT_EQ(gained->At("index").IntegerValue(), 1);
}

TEST_F(BIUpload, TheCacheGoesAheadOfEarlyEventsAndBadRecordsAreDroppedWithAnError) {
  // One good record, then one that is no object and one whose "curTime" is text. The errors number
  // them by their place in the array counted from 0, hence records 1 and 2.
  engine::Files::WriteAll(CachePath(), R"([{"event":"cached","curTime":5},5,{"event":"bad","curTime":"x"}])");
  BI::Event("early", nullptr);
  MakeBI();
  // The merged cache is written back at once; the records queued before go to the journal.
  EXPECT_EQ(engine::Files::ReadAll(CachePath()), R"([{"event":"cached","curTime":5}])");
  const auto& queue = BI::EventsQueue();
  // At least the cached record, "early" and the two errors. The order matters: the cached record
  // is older than "early", so it goes first although "early" was queued before the file was read.
  ASSERT_GE(queue.size(), 4u);
  EXPECT_EQ(queue[0]->At("event").AsString(), "cached");
  EXPECT_EQ(queue[1]->At("event").AsString(), "early");
  std::vector<std::string> errors;
  for (const auto& record : queue)
    if (record->At("event").AsString() == "ERROREventsCache") errors.push_back(record->At("error").AsString());
  EXPECT_THAT(errors, ElementsAre("dropped cached record 1: it is integer, not an object",
                                  "dropped cached record 2: it has a \"curTime\" that is text, not an integer"));
  ASSERT_TRUE(StepUntil([&] { return BI::EventsQueue().empty(); }));
  EXPECT_EQ(server.eventNames().front(), "cached");
}

// Text that parses but is not an array holds no records to rescue, so the file is moved aside
// unchanged, no new cache takes its place, and the queue goes on with what it had.
TEST_F(BIUpload, ACacheThatIsNoArrayIsKeptAsideAndTheQueueStays) {
  engine::Files::WriteAll(CachePath(), "{\"not\": \"an array\"}");
  BI::Event("early", nullptr);
  MakeBI();
  EXPECT_FALSE(engine::Files::Exists(CachePath()));
  EXPECT_EQ(engine::Files::ReadAll(CachePath() + ".bad"), "{\"not\": \"an array\"}");
  EXPECT_EQ(BI::EventsQueue().front()->At("event").AsString(), "early");
  bool reported = false;
  for (const auto& record : BI::EventsQueue()) reported |= record->At("event").AsString() == "ERROREventsCache";
  EXPECT_TRUE(reported);
}

TEST_F(BIUpload, ACacheWithASyntaxFaultIsKeptAsideAndTheReportSaysWhatWasWrong) {
  // The comma before the closing bracket is the fault. The record fills bytes 1 to 30, the comma
  // is byte 31, and the bracket found where another record should begin is byte 32, the position
  // the report gives.
  const std::string text = R"([{"event":"cached","curTime":5},])";
  engine::Files::WriteAll(CachePath(), text);
  MakeBI();
  // The whole record before the fault is kept.
  EXPECT_EQ(engine::Files::ReadAll(CachePath()), R"([{"event":"cached","curTime":5}])");
  EXPECT_EQ(BI::EventsQueue().front()->At("event").AsString(), "cached");
  EXPECT_EQ(engine::Files::ReadAll(CachePath() + ".bad"), text);
  std::vector<std::string> errors;
  for (const auto& record : BI::EventsQueue())
    if (record->At("event").AsString() == "ERROREventsCache") errors.push_back(record->At("error").AsString());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("invalid JSON: "));
  EXPECT_THAT(errors[0], testing::HasSubstr("at byte 32"));
  EXPECT_THAT(errors[0], testing::HasSubstr("moved aside to event.s.bad"));
}

TEST_F(BIUpload, ACacheWithLeadingZerosLoads) {
  // Neither 005 nor 1. is valid in strict JSON, yet the cache reader takes them as 5 and 1.0. A
  // stricter reader would set such a cache aside instead of loading it.
  engine::Files::WriteAll(CachePath(), R"([{"event":"cached","curTime":005,"lag":1.}])");
  MakeBI();
  EXPECT_FALSE(engine::Files::Exists(CachePath() + ".bad"));
  ASSERT_FALSE(BI::EventsQueue().empty());
  EXPECT_EQ(BI::EventsQueue().front()->At("event").AsString(), "cached");
  EXPECT_EQ(BI::EventsQueue().front()->At("curTime").AsInt64(), 5);
  EXPECT_EQ(BI::EventsQueue().front()->At("lag").AsDouble(), 1.0);
}

TEST_F(BIUpload, QuittingCachesWhatWasNotSentAndTheNextStartSendsIt) {
  server.status = 500;
  MakeBI();
  BI::Event("pending", nullptr);
  // No frame has run, so no upload has begun and both records must reach the file. The quit adds
  // no record of its own, as the exact list below shows.
  t.world().Shutdown();
  Ext::List cached = Ext::ArrayListFromJson(engine::Files::ReadAll(CachePath()), Ext::READS_OWN_OUTPUT);
  ASSERT_TRUE(cached);
  std::vector<std::string> names;
  for (const auto& record : *cached) names.push_back(record.AsObject().At("event").AsString());
  EXPECT_THAT(names, ElementsAre("started", "pending"));
}

TEST_F(BIUpload, QuittingWithAnEmptyQueueLeavesNoFile) {
  MakeBI();
  // Everything has to be sent first: a file left behind with sent records in it would send them
  // again at the next start.
  ASSERT_TRUE(StepUntil([&] { return BI::EventsQueue().empty(); }));
  t.world().Shutdown();
  EXPECT_FALSE(engine::Files::Exists(CachePath()));
}

TEST_F(BIUpload, WithoutAnUploadAddressOrAProperKeyNothingIsSentAndTheLogSaysSoOnce) {
  for (const auto& [name, value] :
       std::vector<std::pair<std::string, std::string>>{{"analytics.url", ""}, {"analytics.key", ""}}) {
    SCOPED_TRACE(name + "=" + value);
    testing_support::TestWorld world;
    // Both settings are given working values and then one is replaced, so each round tests a
    // single setting and the log must name that one.
    engine::AppSettings::Override("analytics.url", server.base + "/events");
    engine::AppSettings::Override("analytics.key", kKey);
    engine::AppSettings::Override(name, value);
    world.Make("BI")->AddComponent<BI>();
    for (int i = 0; i < 60; ++i) {
      world.Step();
      world.world().web().WaitForAll(10);
    }
    // The "started" record stays queued: without a usable setting it is neither sent nor counted
    // as failed and dropped.
    EXPECT_EQ(BI::EventsQueue().size(), 1u);
    int notes = 0;
    for (const auto& entry : world.logs()) {
      // The comparison adds 1 for each entry that names the setting. Sixty frames must add up to a
      // single note, so the check may not log anew in every frame.
      notes += entry.condition.find("setting \"" + name + "\"") != std::string::npos;
      // Searching for an empty text succeeds at position 0 of any string, so the check that the
      // value is not logged makes sense only for a value that has characters.
      if (!value.empty()) {
        EXPECT_EQ(entry.condition.find(value), std::string::npos);
      }
    }
    EXPECT_EQ(notes, 1);
  }
  EXPECT_TRUE(server.bodies().empty());
  // A key not of its form no longer gets this far: it is refused when it is read.
  testing_support::TestWorld world;
  EXPECT_THROW(engine::AppSettings::Override("analytics.key", "short-key"), engine::SettingsError);
}

namespace {

/// Runs of the game on one data folder, each ended as a kill ends a process: the cache
/// files stay as they were at that instant, whatever a quit would have written.
class BIKill : public ::testing::Test {
 protected:
  // Ends the world while the folder and the server it uses still exist.
  ~BIKill() override { world.reset(); }
  // Begins another run on the same folder, which is how a cache passes from one run to the next.
  // It does not make the BI component, so a test can still change a setting or a file before
  // MakeBI().
  void Start(const std::string& url = {}) {
    // The old world has to go first. Assigning the new one directly would construct it while the
    // old one is still alive, and the two would share the static state and the folder.
    world.reset();
    world = std::make_unique<testing_support::TestWorld>(60, std::filesystem::path(), folder.path());
    engine::AppSettings::Override("analytics.url", url.empty() ? server.base + "/events" : url);
    engine::AppSettings::Override("analytics.key", kKey);
  }
  // Destroying the world may write or delete cache files as a quit does. So the files are read
  // before it and put back after it, and one that did not exist is deleted again. A cache file
  // under another name would have to join the list, or the next run would see a mixture of both
  // states.
  void Kill() {
    std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> files;
    for (const char* name : {"event.s", "event.j", "event.s.bad"})
      files.emplace_back(folder.path() / name, engine::Files::TryReadAll(folder.path() / name));
    world.reset();
    for (const auto& [path, content] : files) {
      if (content)
        engine::Files::WriteAll(path, *content);
      else
        engine::Files::Delete(path);
    }
  }
  void MakeBI() { world->Make("BI")->AddComponent<BI>(); }
  void Frame() {
    world->Step();
    world->world().web().WaitForAll(10);
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  static bool Uploading() { return BI::GetUploadState().waitForCallback; }
  /// "name/t" of every queued record of the session, in queue order.
  static std::vector<std::string> Queued(const engine::Json& session) {
    std::vector<std::string> found;
    for (const auto& record : BI::EventsQueue()) {
      const engine::Json* id = record->Find("sessionID");
      if ((id ? id->Dump() : "null") == session.Dump())
        found.push_back(record->At("event").AsString() + "/" + std::to_string(record->At("t").IntegerValue()));
    }
    return found;
  }
  /// "name/t/session" of every queued record, in queue order.
  static std::vector<std::string> All() {
    std::vector<std::string> found;
    for (const auto& record : BI::EventsQueue())
      found.push_back(record->At("event").AsString() + "/" + record->At("t").Dump() + "/" +
                      record->At("sessionID").Dump());
    return found;
  }
  /// "name/t" of the queued records of the session that bear one of `names`, in queue order.
  static std::vector<std::string> Queued(const engine::Json& session, const std::set<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& record : Queued(session))
      if (names.count(record.substr(0, record.find('/')))) found.push_back(record);
    return found;
  }
  /// The names of the records of the session the server took, sorted.
  std::vector<std::string> Taken(const std::string& session) {
    std::vector<std::string> names;
    for (const std::string& body : server.taken()) {
      Ext::Dictionary record = Ext::DictionaryFromJson(Ext::DictionaryFromJson(body)->At("data").AsString());
      if (Ext::GetString(*record, "sessionID", "") == session) names.push_back(record->At("event").AsString());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const auto& record : BI::EventsQueue())
      if (record->At("event").AsString() == "ERROREventsCache") texts.push_back(record->At("error").AsString());
    return texts;
  }

  EventsServer server;
  testing_support::TempFolder folder;
  std::unique_ptr<testing_support::TestWorld> world;
};

}  // namespace

// Three runs on one folder. The first has "a" and "b" taken and "c" and "d" refused, the second
// must send just the refused ones of that session, and the third must find nothing left of it.
TEST_F(BIKill, AKillLosesNoRecordTheServerDidNotTakeAndResendsNoneItTook) {
  Start();
  MakeBI();
  BI::Event("a", nullptr);
  BI::Event("b", nullptr);
  ASSERT_TRUE(StepUntil([] { return BI::EventsQueue().empty(); }));
  server.status = 500;
  BI::Event("c", nullptr);
  BI::Event("d", nullptr);
  for (int i = 0; i < 10; ++i) Frame();
  // Waits for the last refusal to be handled, so the kill does not fall into an open request.
  ASSERT_TRUE(StepUntil([] { return !Uploading(); }));
  const std::string session = BI::SessionId().AsString();
  Kill();

  server.status = 200;
  Start();
  MakeBI();
  // The state's own first events ("new", "State") come in between: names, not counters.
  std::vector<std::string> waiting = Queued(engine::Json(session), {"a", "b", "c", "d", "started"});
  ASSERT_EQ(waiting.size(), 2u);
  // Only the name and the slash are compared, since the counter after them depends on how many
  // other events came in between.
  EXPECT_EQ(waiting[0].substr(0, 2), "c/");
  EXPECT_EQ(waiting[1].substr(0, 2), "d/");
  ASSERT_TRUE(StepUntil([] { return BI::EventsQueue().empty(); }));
  std::vector<std::string> taken = Taken(session);
  // The list is sorted, so a record taken in both runs would stand beside its copy. The event
  // names looked at here are each used once in the session.
  EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "a record was taken twice";
  EXPECT_THAT(taken, testing::IsSupersetOf({"a", "b", "c", "d", "started"}));
  Kill();

  // Nothing taken comes back after a further kill.
  Start();
  MakeBI();
  EXPECT_TRUE(Queued(engine::Json(session)).empty());
}

TEST_F(BIKill, RecordsDroppedOnPurposeStayDroppedAfterAKill) {
  // The overflow: 999 records before the component, its "started", then one more.
  Start();
  engine::AppSettings::Override("analytics.url", "");
  for (int i = 0; i < 999; ++i) BI::Event("early", nullptr);
  MakeBI();
  BI::Event("last", nullptr);
  // "started" is the 1000th record and "last" the one too many: 500 are dropped, 500 stay, and
  // "last" and the "ClearedEventsPool" note make 502. Had the drop not reached the disk, the next
  // run would bring the old ones back.
  ASSERT_EQ(BI::EventsQueue().size(), 502u);
  const std::vector<std::string> before = All();
  Kill();
  Start();
  engine::AppSettings::Override("analytics.url", "");
  MakeBI();
  std::vector<std::string> after = All();
  ASSERT_EQ(after.size(), 502u + 1u);  // and this run's "started"
  // This run's own "started" stands at the end, behind the records loaded from disk. Without it
  // the two lists must agree in order, counters and sessions.
  after.pop_back();
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BIKill, ARecordDroppedAfterItsTenthFailureStaysDroppedAfterAKill) {
  server.status = 500;
  Start();
  MakeBI();
  BI::Event("second", nullptr);
  for (int failure = 1; failure <= 10; ++failure) {
    ASSERT_TRUE(StepUntil([&] { return Uploading(); })) << failure;
    ASSERT_TRUE(StepUntil([&] { return !Uploading(); })) << failure;
    if (failure < 10) {  // a resume resets the back-off; the count of failures goes on
      world->world().NotifyPause(true);
      world->world().NotifyPause(false);
    }
  }
  const engine::Json session = BI::SessionId();
  const std::vector<std::string> before = Queued(session);
  ASSERT_EQ(before.front(), "second/1");  // "started" went after its tenth failure
  Kill();
  Start();
  MakeBI();
  // The new run has its own session id, so filtering by the old one leaves out its "started" and
  // compares only what came from disk.
  EXPECT_EQ(Queued(session), before);
}

TEST_F(BIKill, ADamagedCacheKeepsItsWholeRecordsAndIsKeptAsideWithAReport) {
  const std::string r1 = R"({"event":"one","curTime":5,"t":0})", r2 = R"({"event":"two","curTime":5,"t":1})",
                    r3 = R"({"event":"three","curTime":5,"t":2})";
  std::string damaged = "[" + r1 + "," + r2 + "," + r3 + "]";
  // The search finds the "t" of two, one step back is the quote and two steps back the colon. The
  // first record fills bytes 1 to 33 and the second starts at 35, so this is byte 43.
  const std::size_t flipped = damaged.find("two") - 2;  // the colon before "two"
  damaged[flipped] = ';';
  engine::Files::WriteAll(folder.path() / "event.s", damaged);
  // An older file is already there, to show that the newly damaged cache replaces it.
  engine::Files::WriteAll(folder.path() / "event.s.bad", "an older damaged cache");
  Start();
  engine::AppSettings::Override("analytics.url", "");
  MakeBI();
  // These records have no session, hence the null id. Reading goes on behind the damaged record,
  // so "three" is kept although it follows the fault.
  EXPECT_THAT(Queued(engine::Json(), {"one", "two", "three"}), ElementsAre("one/0", "three/2"));
  EXPECT_EQ(engine::Files::ReadAll(folder.path() / "event.s.bad"), damaged);
  EXPECT_EQ(engine::Files::ReadAll(folder.path() / "event.s"), "[" + r1 + "," + r3 + "]");
  ASSERT_EQ(Errors().size(), 1u);
  // The lost part is the second record and one comma: 33 + 1 = 34 bytes.
  EXPECT_THAT(Errors()[0], testing::HasSubstr("moved aside to event.s.bad: 2 records kept, " +
                                              std::to_string(r2.size() + 1) + " bytes (about 1 record) lost"));
  EXPECT_THAT(Errors()[0], testing::HasSubstr("at byte " + std::to_string(flipped) + ": invalid JSON"));
}

TEST_F(BIKill, ADamagedJournalLineCostsThatLineOnly) {
  Start();
  engine::AppSettings::Override("analytics.url", "");
  MakeBI();
  for (const char* name : {"a", "b", "c"}) BI::Event(name, nullptr);
  const engine::Json session = BI::SessionId();
  Kill();
  std::string journal = engine::Files::ReadAll(folder.path() / "event.j");
  const std::size_t at = journal.find(R"("event":"b")");
  ASSERT_NE(at, std::string::npos);
  // The nine characters of "event":" come first, so offset 9 is the letter b. A capital B keeps
  // the length and the JSON valid, so only the checksum can tell that the line was changed.
  journal[at + 9] = 'B';
  engine::Files::WriteAll(folder.path() / "event.j", journal);
  Start();
  engine::AppSettings::Override("analytics.url", "");
  MakeBI();
  // The counters show the gap: "b" had 2, and "c" keeps its own 3 because the line behind the
  // damaged one is still read.
  EXPECT_THAT(Queued(session), ElementsAre("started/0", "a/1", "c/3"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], testing::StartsWith("dropped journal line 4 at byte "));
  EXPECT_THAT(Errors()[0], testing::EndsWith("its checksum does not match"));
}
