// Queueing 10,000 analytics events through BI.Event, and signing 10,000 records as their
// uploads are (the record's JSON text, its HMAC-SHA256 and the body around both).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "base/crypto/CryptoUtils.h"
#include "core/analytics/BI.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"

namespace {

constexpr int kEvents = 10000;
constexpr const char* kKey = "0123456789abcdefghijABCDEFGHIJ";

engine::World::Options ManualWorld() {
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(60);
  return options;
}

// Building each record happens inside the timed loop, so the result covers GetDataObject and both
// Set calls as well as the queueing itself. The world is made before the loop and is not timed.
void BM_QueueEvents(benchmark::State& state) {
  engine::World world(ManualWorld());
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      Zorvo::BI::Record data = Zorvo::BI::GetDataObject();
      data->Set("id", "MainMenu.Play");
      data->Set("level", i);
      Zorvo::BI::Event("click", data);
    }
    benchmark::DoNotOptimize(Zorvo::BI::EventsQueue().size());
  }
  // Counts events rather than iterations, so 3 iterations report 30,000 items.
  state.SetItemsProcessed(state.iterations() * kEvents);
}

void BM_SignEvents(benchmark::State& state) {
  engine::World world(ManualWorld());
  engine::JsonObject record;
  record.Set("id", "MainMenu.Play");
  record.Set("event", "click");
  record.Set("curTime", static_cast<int64_t>(1767225600));
  record.Set("sessionID", "8f14e45f-ceea-467f-a0e6-0a1b2c3d4e5f");
  record.Set("version", "1.0.0");
  record.Set("lag", static_cast<int64_t>(0));
  record.Set("UDID", "0b8a1d0c-6d7e-4f5a-9b8c-7d6e5f4a3b2c");
  record.Set("app", "Brimlow");
  record.Set("osBrand", "Linux");
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      // Gives each record in an iteration a different value, so the text to sign is not the same
      // 10,000 times over.
      record.Set("t", i);
      // Serialized once, then used both as the body's data and as the HMAC input, so the signature
      // covers exactly the text that is sent.
      const std::string data = Zorvo::CollectionsExtensions::ToJson(record);
      engine::JsonObject body;
      body.Set("stream", "");
      body.Set("data", data);
      body.Set("auth", Zorvo::CryptoUtils::EncodeHmac(data, kKey));
      // The record's text is a string value inside the body, so its quotes are escaped here.
      // Summing the sizes keeps the result in use.
      bytes += Zorvo::CollectionsExtensions::ToJson(body).size();
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kEvents);
}

}  // namespace

BENCHMARK(BM_QueueEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignEvents)->Unit(benchmark::kMillisecond);
