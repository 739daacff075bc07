// Encoding and decoding a full game state: our save-file codec, side by side with
// libprotobuf's generated code for the same message (when the tests' oracle is built).
#include <benchmark/benchmark.h>

#include <string>

#include "core/state/GameState.h"
#include "tests/core/state/StateSamples.h"

#ifdef BRIMLOW_HAVE_GAME_STATE_ORACLE
#include "GameStateOracle.pb.h"
#endif

namespace {

using Zorvo::GameState;

std::string FullStateBytes() {
  GameState state;
  testing_support::FillEveryField(state);
  // A played install: a few dozen purchases, tutorials, timeouts and items.
  for (int i = 0; i < 30; ++i) {
    state._IapIds.push_back("purchase_" + std::to_string(i));
    state.ShownTutorials.push_back("tutorial_" + std::to_string(i));
    state.UnlockedItems.push_back("item_" + std::to_string(i));
    state._Timeouts.push_back(
        std::make_shared<GameState::Timeout>(GameState::Timeout{"t" + std::to_string(i), 1e9 + i}));
    state._RvsWatchedPerItem.push_back(GameState::RVItem{"item_" + std::to_string(i), static_cast<uint32_t>(i)});
  }
  return GameState::SerializeToBytes(state);
}

void BM_EncodeOurs(benchmark::State& run) {
  auto state = GameState::Deserialize(FullStateBytes());
  std::size_t bytes = 0;
  for (auto _ : run) {
    std::string out = GameState::SerializeToBytes(*state);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  run.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DecodeOurs(benchmark::State& run) {
  const std::string bytes = FullStateBytes();
  for (auto _ : run) {
    auto state = GameState::Deserialize(bytes);
    benchmark::DoNotOptimize(state.get());
  }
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
    brimlow::oracle::GameState message;
    message.ParseFromString(bytes);
    benchmark::DoNotOptimize(&message);
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * bytes.size()));
}

BENCHMARK(BM_EncodeLibprotobuf);
BENCHMARK(BM_DecodeLibprotobuf);
#endif

}  // namespace
