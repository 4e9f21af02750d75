// The AVX2 form of SampleBlender: eight samples at a time. Each sample's upper and lower pixel
// pairs are gathered at once, and its weights are worked out in vector lanes and spread over
// its channels with byte shuffles, so no sample goes through the scalar registers.
//
// Built for AVX2 function by function (the rest of the program is not), and called only where
// the processor has it.
#include "compositor/SampleKernels.h"

#if defined(SORVANE_VECTOR_KERNELS) && (defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER))
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

// Byte shuffles that spread two 16-bit weights of one sample over a 128-bit lane of 16-bit
// channels. A lane's 32-bit word k holds the sample's pair (first weight low, second high).
// Across: {first x4, second x4}, for the left and right pixel of a pair. Both: {first x8} and
// {second x8}, for the upper and lower pair.
struct alignas(32) Spreads {
    std::uint8_t across[4][32];
    std::uint8_t first[4][32];
    std::uint8_t second[4][32];
};

constexpr Spreads MakeSpreads()
{
    Spreads s{};
    for (int k = 0; k < 4; ++k)
        for (int lane = 0; lane < 2; ++lane)
            for (int b = 0; b < 16; ++b) {
                const int word = b / 2, half = b % 2;
                const int base = 4 * k;
                s.across[k][16 * lane + b] = static_cast<std::uint8_t>(base + (word < 4 ? 0 : 2) + half);
                s.first[k][16 * lane + b] = static_cast<std::uint8_t>(base + half);
                s.second[k][16 * lane + b] = static_cast<std::uint8_t>(base + 2 + half);
            }
    return s;
}

alignas(32) constexpr Spreads SpreadOf = MakeSpreads();

inline __m256i Spread(__m256i pairs, const std::uint8_t* pattern)
{
    return _mm256_shuffle_epi8(pairs, _mm256_load_si256(reinterpret_cast<const __m256i*>(pattern)));
}

// Every channel times a / 255 rounded, a given per channel; 16 bits a channel.
inline __m256i Scale(__m256i channels, __m256i a)
{
    const __m256i t = _mm256_mullo_epi16(channels, a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Samples over destination pixels, 16 bits a channel.
inline __m256i Over(__m256i samples, __m256i destination, __m256i master, bool faded)
{
    if (faded)
        samples = Scale(samples, master);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(samples, 0xff), 0xff);
    return _mm256_add_epi16(samples, Scale(destination, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

// Two registers of column sums, {a | c} and {b | d} by sample, added across and cut down:
// {a, b | c, d}.
inline __m256i Finish(__m256i first, __m256i second)
{
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(first, second), _mm256_unpackhi_epi64(first, second)), 8);
}

// Column sums of the eight samples, as registers of two samples each ({s0 | s2}, {s1 | s3},
// {s4 | s6}, {s5 | s7}), from their widened pixel pairs and weight pairs.
struct Widened {
    __m256i upper[4];
    __m256i lower[4];
};

inline void CoarseSums(const Widened& pixels, __m256i upperWeights, __m256i lowerWeights, __m256i sums[4])
{
    for (int k = 0; k < 4; ++k)
        sums[k] = _mm256_add_epi16(_mm256_mullo_epi16(pixels.upper[k], Spread(upperWeights, SpreadOf.across[k])),
                                   _mm256_mullo_epi16(pixels.lower[k], Spread(lowerWeights, SpreadOf.across[k])));
}

inline void FineSums(const Widened& pixels, __m256i down, __m256i across, __m256i sums[4])
{
    for (int k = 0; k < 4; ++k) {
        const __m256i mixed = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(pixels.upper[k], Spread(down, SpreadOf.first[k])),
                             _mm256_mullo_epi16(pixels.lower[k], Spread(down, SpreadOf.second[k]))),
            8);
        sums[k] = _mm256_mullo_epi16(mixed, Spread(across, SpreadOf.across[k]));
    }
}

// Coarse: {upper-left, upper-right} and {lower-left, lower-right} weights, a pair a sample.
inline void CoarsePairs(__m256i fx, __m256i fy, __m256i& upper, __m256i& lower)
{
    const __m256i fraction = _mm256_set1_epi32(0xffff);
    const __m256i round = _mm256_set1_epi32(0x800);
    const __m256i dx = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(fx, fraction), round), 12);
    const __m256i dy = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(fy, fraction), round), 12);
    const __m256i dxdy = _mm256_mullo_epi16(dx, dy);
    const __m256i dx16 = _mm256_slli_epi32(dx, 4), dy16 = _mm256_slli_epi32(dy, 4);
    const __m256i upperLeft = _mm256_add_epi32(_mm256_sub_epi32(_mm256_set1_epi32(256), _mm256_add_epi32(dx16, dy16)), dxdy);
    upper = _mm256_or_si256(upperLeft, _mm256_slli_epi32(_mm256_sub_epi32(dx16, dxdy), 16));
    lower = _mm256_or_si256(_mm256_sub_epi32(dy16, dxdy), _mm256_slli_epi32(dxdy, 16));
}

// Fine: {256 - dy, dy} down the columns and {256 - dx, dx} across them.
inline void FinePairs(__m256i fx, __m256i fy, __m256i& down, __m256i& across)
{
    const __m256i fraction = _mm256_set1_epi32(0xffff);
    const __m256i full = _mm256_set1_epi32(256);
    const __m256i dx = _mm256_srli_epi32(_mm256_and_si256(fx, fraction), 8);
    const __m256i dy = _mm256_srli_epi32(_mm256_and_si256(fy, fraction), 8);
    down = _mm256_or_si256(_mm256_sub_epi32(full, dy), _mm256_slli_epi32(dy, 16));
    across = _mm256_or_si256(_mm256_sub_epi32(full, dx), _mm256_slli_epi32(dx, 16));
}

// count samples of one kind; the caller splits a run where its coarse samples end.
template <bool Coarse>
void BlendKind(const KernelRun& run)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stride = _mm256_set1_epi32(static_cast<int>(run.stride));
    const __m256i master = _mm256_set1_epi16(run.masterAlpha);
    const bool faded = run.masterAlpha != 255;
    // The weights of samples 0 1 4 5 | 2 3 6 7, so that each 128-bit lane holds those of the
    // samples the gathers put in it.
    const __m256i gatherOrder = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    const long long* upperPairs = reinterpret_cast<const long long*>(run.pixels);
    const long long* lowerPairs = reinterpret_cast<const long long*>(run.pixels + run.stride);
    __m256i fx = _mm256_add_epi32(_mm256_set1_epi32(run.walk.fx), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(run.walk.fdx)));
    __m256i fy = _mm256_add_epi32(_mm256_set1_epi32(run.walk.fy), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(run.walk.fdy)));
    const __m256i stepX = _mm256_set1_epi32(8 * run.walk.fdx);
    const __m256i stepY = _mm256_set1_epi32(8 * run.walk.fdy);
    const int count = run.count;
    const int room = run.room;
    std::uint32_t* const destination = run.destination;

    for (int i = 0; i < count; i += 8) {
        const int valid = count - i;
        __m256i x = fx, y = fy;
        fx = _mm256_add_epi32(fx, stepX);
        fy = _mm256_add_epi32(fy, stepY);
        // The lanes past a run's end repeat its last sample, which lies on the picture; what
        // lies under them is put back.
        if (valid < 8) {
            const __m256i last = _mm256_min_epi32(lanes, _mm256_set1_epi32(valid - 1));
            x = _mm256_permutevar8x32_epi32(x, last);
            y = _mm256_permutevar8x32_epi32(y, last);
        }
        const __m256i offset = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, 16), stride), _mm256_srai_epi32(x, 16));

        // Each gather brings four samples' pixel pairs, {s0 s1 | s2 s3} and {s4 s5 | s6 s7};
        // widened, a register holds the pairs of the samples of one weight word a lane.
        const __m128i first4 = _mm256_castsi256_si128(offset), last4 = _mm256_extracti128_si256(offset, 1);
        const __m256i upper03 = _mm256_i32gather_epi64(upperPairs, first4, 4);
        const __m256i upper47 = _mm256_i32gather_epi64(upperPairs, last4, 4);
        const __m256i lower03 = _mm256_i32gather_epi64(lowerPairs, first4, 4);
        const __m256i lower47 = _mm256_i32gather_epi64(lowerPairs, last4, 4);
        const Widened pixels{{_mm256_unpacklo_epi8(upper03, zero), _mm256_unpackhi_epi8(upper03, zero),
                              _mm256_unpacklo_epi8(upper47, zero), _mm256_unpackhi_epi8(upper47, zero)},
                             {_mm256_unpacklo_epi8(lower03, zero), _mm256_unpackhi_epi8(lower03, zero),
                              _mm256_unpacklo_epi8(lower47, zero), _mm256_unpackhi_epi8(lower47, zero)}};

        __m256i sums[4], first, second;
        if constexpr (Coarse) {
            CoarsePairs(x, y, first, second);
            CoarseSums(pixels, _mm256_permutevar8x32_epi32(first, gatherOrder),
                       _mm256_permutevar8x32_epi32(second, gatherOrder), sums);
        } else {
            FinePairs(x, y, first, second);
            FineSums(pixels, _mm256_permutevar8x32_epi32(first, gatherOrder),
                     _mm256_permutevar8x32_epi32(second, gatherOrder), sums);
        }
        const __m256i samples0123 = Finish(sums[0], sums[1]);
        const __m256i samples4567 = Finish(sums[2], sums[3]);

        alignas(32) std::uint32_t spare[8];
        std::uint32_t* out = destination + i;
        const bool fits = room - i >= 8;
        if (!fits) {
            for (int k = 0; k < valid; ++k)
                spare[k] = out[k];
            out = spare;
        }
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        // {d0 d1 | d2 d3} and {d4 d5 | d6 d7}, in the order of the samples.
        const __m256i underInOrder = _mm256_permute4x64_epi64(under, 0xd8);
        const __m256i low = Over(samples0123, _mm256_unpacklo_epi8(underInOrder, zero), master, faded);
        const __m256i high = Over(samples4567, _mm256_unpackhi_epi8(underInOrder, zero), master, faded);
        __m256i blended = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8);
        if (valid < 8)
            blended = _mm256_blendv_epi8(under, blended, _mm256_cmpgt_epi32(_mm256_set1_epi32(valid), lanes));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), blended);
        if (!fits)
            for (int k = 0; k < valid; ++k)
                destination[i + k] = spare[k];
    }
}

} // namespace

void BlendRunAvx2(const KernelRun& run)
{
    const int coarse = run.coarseCount < 0 ? 0 : run.coarseCount > run.count ? run.count : run.coarseCount;
    KernelRun part = run;
    part.count = coarse;
    if (coarse > 0)
        BlendKind<true>(part);
    if (coarse < run.count) {
        part.walk.fx += coarse * run.walk.fdx;
        part.walk.fy += coarse * run.walk.fdy;
        part.count = run.count - coarse;
        part.destination = run.destination + coarse;
        part.room = run.room - coarse;
        BlendKind<false>(part);
    }
}

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif

#endif
