#pragma once

namespace bench {
// Heap allocations (operator new and malloc) since the program started.
long long AllocationCount();
}  // namespace bench
