/*
 * Checks the BI queue alone: no BI component is made and no frame is run, so nothing is uploaded
 * and the tests can read back what BI::Event and BI::Error stored. The queue is reached through
 * static calls, so each test first makes a TestWorld and counts on finding the queue empty.
 * Records are inspected by position, which makes the order of the calls part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/lifecycle/ScreenConfig.h"
#include "tests/support/FixedWallClock.h"
#include "tests/support/TestWorld.h"

using Zorvo::BI;

TEST(BI, AnEventGetsTheCommonKeysAfterTheCallersOwn) {
  testing_support::TestWorld world;
  testing_support::ScopedWallClock clock(testing_support::Utc(2024, 3, 1, 12));
  BI::Record data = BI::GetDataObject();
  data->Set("mine", 1);
  BI::Event("first", data);
  BI::Event("second", nullptr);
  ASSERT_EQ(BI::EventsQueue().size(), 2u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : *BI::EventsQueue()[0]) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"mine", "event", "curTime", "sessionID", "t", "version"}));
  const auto& first = *BI::EventsQueue()[0];
  EXPECT_EQ(first.At("event").AsString(), "first");
  EXPECT_EQ(first.At("curTime").AsInt64(), 1709294400);
  EXPECT_TRUE(first.At("sessionID").is_null());
  EXPECT_EQ(first.At("t").AsInt32(), 0);
  EXPECT_EQ(first.At("version").AsString(), Zorvo::CurrentBundleVersion::version);
  EXPECT_EQ(BI::EventsQueue()[1]->At("t").AsInt32(), 1);
}

TEST(BI, ErrorTextsAreCutTo254CharactersAndEmptyOnesLeftOut) {
  testing_support::TestWorld world;
  BI::Error("State", std::string(300, 'x'));
  BI::Error("State", "");
  // 253 letters and then a character of two UTF-16 code units, which does not fit whole.
  BI::Error("Wide", std::string(253, 'a') + "\xF0\x9F\x98\x80" + "tail");
  const auto& queue = BI::EventsQueue();
  // An empty text still gives a record, only without its "error" key, so three calls leave three
  // records.
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0]->At("event").AsString(), "ERRORState");
  EXPECT_EQ(queue[0]->At("error").AsString(), std::string(254, 'x'));
  EXPECT_FALSE(queue[1]->Contains("error"));
  EXPECT_EQ(queue[2]->At("error").AsString(), std::string(253, 'a'));
}

TEST(BI, AFullQueueDropsItsOldestHalf) {
  testing_support::TestWorld world;
  for (int i = 0; i < 1001; ++i) {
    BI::Record data = BI::GetDataObject();
    data->Set("n", i);
    BI::Event("e", data);
  }
  const auto& queue = BI::EventsQueue();
  // With 1000 records waiting, the 1001st call drops n = 0 to 499. The 500 that stay, the new
  // record at index 500 and the "ClearedEventsPool" note after it make 502.
  ASSERT_EQ(queue.size(), 502u);
  EXPECT_EQ(queue.front()->At("n").AsInt32(), 500);
  EXPECT_EQ(queue[500]->At("n").AsInt32(), 1000);
  EXPECT_EQ(queue.back()->At("event").AsString(), "ClearedEventsPool");
}
