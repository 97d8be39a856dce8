#pragma once

namespace bench {
// Heap allocations made by operator new since the program started.
long long AllocationCount();
}  // namespace bench
