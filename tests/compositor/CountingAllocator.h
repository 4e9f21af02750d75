#pragma once
// Every allocation this test program makes through operator new is counted, so a test can show
// that a stretch of work allocated nothing.
#include <cstdint>

std::uint64_t AllocationsSoFar();
