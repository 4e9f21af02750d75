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

// Rows of samples as the kernels take them.
struct KernelRows {
    const std::uint32_t* Pixels = nullptr;  // the source's top-left pixel
    std::ptrdiff_t Stride = 0;              // pixels from one source row to the next
    std::int32_t Fdx = 0;                   // a sample's step along every row
    std::int32_t Fdy = 0;
    const SampleRow* Rows = nullptr;
    int RowCount = 0;
    std::uint8_t MasterAlpha = 255;
};

#ifdef SORVANE_VECTOR_KERNELS
void BlendRowsSse2(const KernelRows& rows);
// Only where the processor has AVX2.
void BlendRowsAvx2(const KernelRows& rows);
#endif

// A position's fraction in sixteenths, rounded from its 256ths; 16 means the next pixel whole.
inline std::uint32_t Sixteenths(std::int32_t f) { return ((static_cast<std::uint32_t>(f) & 0xffffu) + 0x800u) >> 12; }

inline std::uint32_t Fraction256(std::int32_t f) { return (static_cast<std::uint32_t>(f) & 0xffffu) >> 8; }
