// Encoding and decoding a full game state: our save-file codec, side by side with
// libprotobuf's generated code for the same message. BM_EncodeOverLibprotobuf and
// BM_DecodeOverLibprotobuf time both codecs in the same iterations and report their
// ratio ("ratio"; goal 1.0 or less each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/state/GameState.h"
#include "tests/core/state/StateSamples.h"

#ifdef BRIMLOW_HAVE_GAME_STATE_ORACLE
#include "GameStateOracle.pb.h"
#endif

namespace {

using Zorvo::GameState;

// Builds the one sample that the benchmarks here start from, so both codecs work on the same
// content.
std::string FullStateBytes() {
  GameState state;
  // Runs before the loop so that the 30 numbered entries are added to whatever the sample already
  // put in the lists.
  testing_support::FillEveryField(state);
  // A played install: a few dozen purchases, tutorials, timeouts and items.
  for (int i = 0; i < 30; ++i) {
    state._IapIds.push_back("purchase_" + std::to_string(i));
    state.ShownTutorials.push_back("tutorial_" + std::to_string(i));
    state.UnlockedItems.push_back("item_" + std::to_string(i));
    // End times run from 1e9 to 1e9 + 29, so no two of the added timeouts are equal.
    state._Timeouts.push_back(
        std::make_shared<GameState::Timeout>(GameState::Timeout{"t" + std::to_string(i), 1e9 + i}));
    state._RvsWatchedPerItem.push_back(GameState::RVItem{"item_" + std::to_string(i), static_cast<uint32_t>(i)});
  }
  return GameState::SerializeToBytes(state);
}

void BM_EncodeOurs(benchmark::State& run) {
  // The state comes from decoding the sample bytes, as the libprotobuf message does, so both
  // encoders start from a decoded message.
  auto state = GameState::Deserialize(FullStateBytes());
  std::size_t bytes = 0;
  for (auto _ : run) {
    // A new string on each pass puts its allocation in the measured time, matching
    // SerializeAsString in the libprotobuf version.
    std::string out = GameState::SerializeToBytes(*state);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  run.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DecodeOurs(benchmark::State& run) {
  const std::string bytes = FullStateBytes();
  for (auto _ : run) {
    // The decoded state is released at the end of each pass, so the time includes building and
    // destroying it.
    auto state = GameState::Deserialize(bytes);
    benchmark::DoNotOptimize(state.get());
  }
  // The input never changes, so its size times the iterations gives the total without a running
  // sum.
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * bytes.size()));
}

BENCHMARK(BM_EncodeOurs);
BENCHMARK(BM_DecodeOurs);

#ifdef BRIMLOW_HAVE_GAME_STATE_ORACLE
void BM_EncodeLibprotobuf(benchmark::State& run) {
  brimlow::oracle::GameState message;
  message.ParseFromString(FullStateBytes());
  std::size_t bytes = 0;
  for (auto _ : run) {
    std::string out = message.SerializeAsString();
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  run.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DecodeLibprotobuf(benchmark::State& run) {
  const std::string bytes = FullStateBytes();
  for (auto _ : run) {
    // Declared inside the loop so that construction and destruction are timed, as they are for our
    // decoder. A reused message could keep its memory between passes and look faster.
    brimlow::oracle::GameState message;
    message.ParseFromString(bytes);
    benchmark::DoNotOptimize(&message);
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * bytes.size()));
}

// Ours over libprotobuf's, both timed in the same iterations, as counters of `run`.
template <class Ours, class Theirs>
void ReportRatio(benchmark::State& run, Ours&& ours, Theirs&& theirs) {
  using Clock = std::chrono::steady_clock;
  // Calls made between two clock readings, which spreads the cost of reading the clock over 16
  // calls.
  constexpr int kRounds = 16;
  Clock::duration oursTime{}, theirsTime{};
  for (auto _ : run) {
    const auto start = Clock::now();
    for (int r = 0; r < kRounds; ++r) ours();
    // One reading both ends our batch and starts the other, so three readings time two batches.
    // Alternating the batches lets a change in machine speed during the run affect both codecs
    // about equally.
    const auto middle = Clock::now();
    for (int r = 0; r < kRounds; ++r) theirs();
    const auto end = Clock::now();
    oursTime += middle - start;
    theirsTime += end - middle;
  }
  // Turns the totals into time per call: 1,000 iterations make 16,000 calls of each codec.
  const double calls = static_cast<double>(run.iterations()) * kRounds;
  run.counters["ours_ns"] = std::chrono::duration<double, std::nano>(oursTime).count() / calls;
  run.counters["libprotobuf_ns"] = std::chrono::duration<double, std::nano>(theirsTime).count() / calls;
  // Both sides made the same number of calls, so the totals can be divided directly. A ratio of
  // 0.8 means ours took 80% of libprotobuf's time.
  run.counters["ratio"] =
      std::chrono::duration<double>(oursTime).count() / std::chrono::duration<double>(theirsTime).count();
}

void BM_EncodeOverLibprotobuf(benchmark::State& run) {
  auto state = GameState::Deserialize(FullStateBytes());
  brimlow::oracle::GameState message;
  message.ParseFromString(FullStateBytes());
  // The lambdas capture locals by reference, which is sound because ReportRatio runs them before
  // it returns.
  ReportRatio(
      run,
      [&] {
        std::string out = GameState::SerializeToBytes(*state);
        benchmark::DoNotOptimize(out.data());
      },
      [&] {
        std::string out = message.SerializeAsString();
        benchmark::DoNotOptimize(out.data());
      });
}

void BM_DecodeOverLibprotobuf(benchmark::State& run) {
  const std::string bytes = FullStateBytes();
  ReportRatio(
      run,
      [&] {
        auto state = GameState::Deserialize(bytes);
        benchmark::DoNotOptimize(state.get());
      },
      [&] {
        brimlow::oracle::GameState message;
        message.ParseFromString(bytes);
        benchmark::DoNotOptimize(&message);
      });
}

BENCHMARK(BM_EncodeLibprotobuf);
BENCHMARK(BM_DecodeLibprotobuf);
BENCHMARK(BM_EncodeOverLibprotobuf);
BENCHMARK(BM_DecodeOverLibprotobuf);
#endif

}  // namespace
