#pragma once

#include <cstdint>

namespace testing_support {

/// Heap allocations (operator new, every form) the program has made so far. A test
/// program that calls it counts every allocation from its start.
int64_t AllocationCount();

}  // namespace testing_support
