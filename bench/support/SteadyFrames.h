#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "tests/support/AllocationCounter.h"

namespace bench_support {

/// Counts the heap allocations of a benchmark's measured frames: made before the timed
/// loop, Finish right after it (before any other counter is set: setting one allocates)
/// reports `allocations_per_frame` and, when `failOnAllocation`,
/// fails the benchmark if any steady frame allocated.
class SteadyFrames {
 public:
  SteadyFrames() : start_(testing_support::AllocationCount()) {}

  /// Reports the allocations per frame; fails the run when any frame allocated and
  /// `failOnAllocation` is set.
  void Finish(benchmark::State& state, bool failOnAllocation = true) const {
    const int64_t allocations = testing_support::AllocationCount() - start_;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
    if (failOnAllocation && allocations > 0) state.SkipWithError("a steady frame allocated");
  }

 private:
  int64_t start_;
};

}  // namespace bench_support
