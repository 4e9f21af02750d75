#pragma once
// Counts heap allocations of this program: operator new in every form and the C allocation
// calls that Qt's containers, strings and pictures use directly. Counts are kept per thread as
// well, so that the GUI thread's own allocations can be told apart from Qt's helper threads.
#include <cstdint>

namespace alloc_count {

// Allocations made so far by the calling thread.
std::uint64_t ThisThread();

// Allocations made so far by every thread together.
std::uint64_t Process();

}  // namespace alloc_count
