#pragma once
// The vector forms of SampleBlender, one file each so that each can be built for its own
// processor: SSE2, which every x86-64 processor has, and AVX2, chosen at run time where the
// processor has it. Not for use outside the compositor.
#include <cstddef>
#include <cstdint>

#include "compositor/SampleRuns.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SORVANE_VECTOR_KERNELS 1
#endif

// One run of samples of one precision, as the kernels take it.
struct KernelRun {
    const std::uint32_t* pixels = nullptr;  // the source's top-left pixel
    std::ptrdiff_t stride = 0;              // pixels from one source row to the next
    SampleWalk walk;
    int count = 0;
    int coarseCount = 0;                    // the first ones coarse, the rest fine
    std::uint32_t* destination = nullptr;
    int room = 0;                           // pixels the destination row holds from destination on
    std::uint8_t masterAlpha = 255;
};

#ifdef SORVANE_VECTOR_KERNELS
void BlendRunSse2(const KernelRun& run);
// Only where the processor has AVX2.
void BlendRunAvx2(const KernelRun& run);
#endif

// A position's fraction in sixteenths, rounded from its 256ths; 16 means the next pixel whole.
inline std::uint32_t Sixteenths(std::int32_t f)
{
    return ((static_cast<std::uint32_t>(f) & 0xffffu) + 0x800u) >> 12;
}

inline std::uint32_t Fraction256(std::int32_t f)
{
    return (static_cast<std::uint32_t>(f) & 0xffffu) >> 8;
}
