// Dispatching one message through the hub, beside a plain loop over std::function callbacks
// making the same calls. BM_HubOverFunctionLoop times both in the same iterations and
// reports their ratio ("ratio"; goal 1.5 or less at every subscriber count).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "core/messages/MessagesHubImpl.h"

namespace {

class Ping final : public Zorvo::Message {};
// Never subscribed to in these benchmarks, so dispatching it reaches no handler.
class Unheard final : public Zorvo::Message {};

class Counter final : public Zorvo::IMessageHandler {
 public:
  int64_t count = 0;
  // Adds 1 for a Ping and 0 for another type. The hub and the plain loop both end in this call, so
  // the difference between them is the cost of dispatching.
  void OnMessage(const Zorvo::Message& m) override { count += m.Is<Ping>(); }
};

void BM_HubDispatch(benchmark::State& state) {
  Zorvo::MessagesHubImpl hub;
  // Sized once, before the addresses of its elements are handed out; growing it later would leave
  // those pointers dangling.
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  for (auto& c : counters) hub.Subscribe<Ping>(&c);
  Ping ping;
  for (auto _ : state) hub.Dispatch(ping);
  benchmark::DoNotOptimize(counters.front().count);
  // Items are deliveries, not dispatches: 1,000 iterations with 10 subscribers report 10,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FunctionLoop(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  std::vector<std::function<void(const Zorvo::Message&)>> callbacks;
  // Captures the counter by reference, so the calls add to the elements of `counters` and not to
  // copies.
  for (auto& c : counters) callbacks.push_back([&c](const Zorvo::Message& m) { c.OnMessage(m); });
  Ping ping;
  for (auto _ : state)
    for (auto& callback : callbacks) callback(ping);
  benchmark::DoNotOptimize(counters.front().count);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HubOverFunctionLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kRounds = 64;
  Zorvo::MessagesHubImpl hub;
  std::vector<Counter> hubCounters(static_cast<std::size_t>(state.range(0)));
  // The two paths have separate counters of equal number, so neither adds to the other's counts.
  std::vector<Counter> loopCounters(hubCounters.size());
  for (auto& c : hubCounters) hub.Subscribe<Ping>(&c);
  std::vector<std::function<void(const Zorvo::Message&)>> callbacks;
  for (auto& c : loopCounters) callbacks.push_back([&c](const Zorvo::Message& m) { c.OnMessage(m); });
  Ping ping;
  Clock::duration hubTime{}, loopTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    // Dispatches are timed in batches of 64 to make the clock readings a small part of each
    // measurement.
    for (int r = 0; r < kRounds; ++r) hub.Dispatch(ping);
    const auto middle = Clock::now();
    for (int r = 0; r < kRounds; ++r)
      for (auto& callback : callbacks) callback(ping);
    const auto end = Clock::now();
    hubTime += middle - start;
    loopTime += end - middle;
  }
  benchmark::DoNotOptimize(hubCounters.front().count);
  benchmark::DoNotOptimize(loopCounters.front().count);
  // Times are per dispatch to the whole set of subscribers, so with 100 of them hub_ns covers 100
  // handler calls.
  const double dispatches = static_cast<double>(state.iterations()) * kRounds;
  state.counters["hub_ns"] = std::chrono::duration<double, std::nano>(hubTime).count() / dispatches;
  state.counters["loop_ns"] = std::chrono::duration<double, std::nano>(loopTime).count() / dispatches;
  // A ratio of 1.2 means the hub took 20% longer than the loop.
  state.counters["ratio"] =
      std::chrono::duration<double>(hubTime).count() / std::chrono::duration<double>(loopTime).count();
}

/// A message type nobody subscribed to (goal: 5 ns or less a dispatch).
void BM_HubDispatchUnheardType(benchmark::State& state) {
  Zorvo::MessagesHubImpl hub;
  Counter counter;
  // Gives the hub a subscriber of another type, so the benchmark does not measure an empty hub.
  hub.Subscribe<Ping>(&counter);
  Unheard unheard;
  for (auto _ : state) hub.Dispatch(unheard);
  benchmark::DoNotOptimize(counter.count);
}

}  // namespace

// The first three benchmarks use the same subscriber counts, so their rows can be compared
// directly.
BENCHMARK(BM_HubDispatch)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_HubOverFunctionLoop)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Arg(1000);
// Takes no Arg because the function never reads state.range.
BENCHMARK(BM_HubDispatchUnheardType);
