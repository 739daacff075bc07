// Dispatching one message through the hub, beside a plain loop over std::function callbacks.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/messages/MessagesHubImpl.h"

namespace {

class Ping final : public Zorvo::Message {};

class Counter final : public Zorvo::IMessageHandler {
 public:
  int64_t count = 0;
  void OnMessage(const Zorvo::Message& m) override { count += m.Is<Ping>(); }
};

void BM_HubDispatch(benchmark::State& state) {
  Zorvo::MessagesHubImpl hub;
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  for (auto& c : counters) hub.Subscribe<Ping>(&c);
  Ping ping;
  for (auto _ : state) hub.Dispatch(ping);
  benchmark::DoNotOptimize(counters.front().count);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FunctionLoop(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  std::vector<std::function<void(const Zorvo::Message&)>> callbacks;
  for (auto& c : counters) callbacks.push_back([&c](const Zorvo::Message& m) { c.OnMessage(m); });
  Ping ping;
  for (auto _ : state)
    for (auto& callback : callbacks) callback(ping);
  benchmark::DoNotOptimize(counters.front().count);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_HubDispatch)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);
