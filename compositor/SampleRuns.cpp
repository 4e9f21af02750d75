/*
 * Picks a way of blending bilinear samples once, then sends each batch of runs through it. The
 * processor is probed on first use and the usable kernels are listed; a blender turns its kernel
 * into a function pointer, left null for the scalar way. Each batch goes either through that
 * pointer or through the scalar loop, and a single run is passed on as a batch of one.
 */
#include "compositor/SampleRuns.h"

#include <algorithm>
#include <span>
#include <vector>

#include "compositor/PixelMath.h"

#include "compositor/SampleKernels.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <intrin.h>
#endif

namespace {

inline const std::uint32_t* UpperLeft(const Picture& source, std::int32_t fx, std::int32_t fy)
{
    // The shift rounds down, so 0x28000 (2.5) gives column 2. Callers read one pixel right and one
    // row down from here, so the position must stay short of the last column and row.
    return source.Row(fy >> 16) + (fx >> 16);
}

}  // namespace

std::uint32_t CoarseSample(const Picture& source, std::int32_t fx, std::int32_t fy)
{
    const std::uint32_t* upper = UpperLeft(source, fx, fy);
    const std::uint32_t* lower = upper + source.Stride();
    return pixel::Bilinear16(upper[0], upper[1], lower[0], lower[1], Sixteenths(fx), Sixteenths(fy));
}

std::uint32_t FineSample(const Picture& source, std::int32_t fx, std::int32_t fy)
{
    const std::uint32_t* upper = UpperLeft(source, fx, fy);
    const std::uint32_t* lower = upper + source.Stride();
    return pixel::Bilinear256(upper[0], upper[1], lower[0], lower[1], Fraction256(fx), Fraction256(fy));
}

void BlendSamplesOneByOne(const Picture& source, SampleWalk walk, int count, int coarseCount,
    std::uint32_t* destination, std::uint8_t masterAlpha)
{
    for (int i = 0; i < count; ++i, walk.Fx += walk.Fdx, walk.Fy += walk.Fdy) {
        // Comparing per sample lets coarseCount fall outside 0 to count: at -3 every sample is
        // fine, as when clipping has cut off a row's whole coarse part.
        const std::uint32_t sample =
            i < coarseCount ? CoarseSample(source, walk.Fx, walk.Fy) : FineSample(source, walk.Fx, walk.Fy);
        // A zero sample has no colour and no alpha, so the pixel under it stays as it is.
        if (sample != 0) destination[i] = pixel::Over(sample, destination[i], masterAlpha);
    }
}

namespace {

#ifdef SORVANE_VECTOR_KERNELS
bool ProcessorHasAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
#if defined(__GNUC__) || defined(__clang__)
    // The compiler's own check also asks whether the system saves the wide registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    int info[4] = {};
    __cpuid(info, 0);
    if (info[0] < 7) return false;
    __cpuid(info, 1);
    // The OSXSAVE bit must be tested first, because _xgetbv faults without it; mask 6 then asks
    // for both the XMM and YMM state.
    const bool osSavesYmm = (info[2] & (1 << 27)) != 0 && (_xgetbv(0) & 6) == 6;
    __cpuidex(info, 7, 0);
    return osSavesYmm && (info[1] & (1 << 5)) != 0;
#else
    return false;
#endif
}
#endif

}  // namespace

std::span<const SampleKernel> AvailableSampleKernels()
{
    // The returned span points into this list, which is static so that it outlives the call.
    static const std::vector<SampleKernel> kernels = [] {
        std::vector<SampleKernel> available{SampleKernel::OneByOne};
#ifdef SORVANE_VECTOR_KERNELS
        available.push_back(SampleKernel::Sse2);
        if (ProcessorHasAvx2()) available.push_back(SampleKernel::Avx2);
#endif
        return available;
    }();
    return kernels;
}

namespace {

}  // namespace

SampleBlender::SampleBlender(SampleKernel kernel) : kernel_(kernel)
{
#ifdef SORVANE_VECTOR_KERNELS
    if (kernel == SampleKernel::Avx2)
        blendRows_ = BlendRowsAvx2;
    else if (kernel == SampleKernel::Sse2)
        blendRows_ = BlendRowsSse2;
#endif
}

const SampleBlender& SampleBlender::Fastest()
{
    // Relies on the list running from slowest to fastest and never being empty.
    static const SampleBlender fastest(AvailableSampleKernels().back());
    return fastest;
}

void SampleBlender::BlendRows(const Picture& source, std::int32_t fdx, std::int32_t fdy, const SampleRow* rows,
    int rowCount, std::uint8_t masterAlpha) const
{
    // The vector forms work offsets out in 16-bit halves: pictures as large as a window go one
    // by one.
    if (!blendRows_ || source.Stride() >= 32768 || source.Height() >= 32768) {
        for (int i = 0; i < rowCount; ++i)
            BlendSamplesOneByOne(source, SampleWalk{rows[i].Fx, rows[i].Fy, fdx, fdy}, rows[i].Count,
                rows[i].CoarseCount, rows[i].Destination, masterAlpha);
        return;
    }
    // Kernels count offsets from row 0: column 3, row 2 with a stride of 100 is pixel 203.
    blendRows_(KernelRows{source.Row(0), source.Stride(), fdx, fdy, rows, rowCount, masterAlpha});
}

void SampleBlender::Blend(const Picture& source, SampleWalk walk, int count, int coarseCount,
    std::uint32_t* destination, int room, std::uint8_t masterAlpha) const
{
    const SampleRow row{destination, count, coarseCount, room, walk.Fx, walk.Fy};
    BlendRows(source, walk.Fdx, walk.Fdy, &row, 1, masterAlpha);
}
