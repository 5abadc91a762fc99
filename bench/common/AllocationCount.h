#pragma once

#include <cstdint>

namespace benchalloc {

/// Heap allocations made through operator new by this process since it started (this benchmark replaces
/// the global operator new to count them).
std::uint64_t allocations();

}  // namespace benchalloc
