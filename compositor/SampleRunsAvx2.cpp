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
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Samples over destination pixels, 16 bits a channel.
inline __m256i Over(__m256i samples, __m256i destination, __m256i master, bool faded)
{
    if (faded) samples = Scale(samples, master);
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
    __m256i Upper[4];
    __m256i Lower[4];
};

inline void FineSums(const Widened& pixels, __m256i down, __m256i across, __m256i sums[4])
{
    for (int k = 0; k < 4; ++k) {
        const __m256i mixed =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(pixels.Upper[k], Spread(down, SpreadOf.first[k])),
                                  _mm256_mullo_epi16(pixels.Lower[k], Spread(down, SpreadOf.second[k]))),
                8);
        sums[k] = _mm256_mullo_epi16(mixed, Spread(across, SpreadOf.across[k]));
    }
}

// Coarse samples of four, {s0 s1 | s2 s3}, 16 bits a channel, from their gathered pixel pairs:
// each row's pair mixed across in one multiply-add of bytes, (16 - dx) and dx being small
// enough for signed bytes, then the two rows weighed by 16 - dy and dy and cut down by 256.
// The sum is the same as weighing the four pixels at once: nothing is cut down between.
inline __m256i CoarseFour(__m256i upperPairs, __m256i lowerPairs, __m128i dx, __m128i dy)
{
    // {tl tr} bytes interleaved channel by channel: {b b g g r r a a} a sample.
    const __m256i interleave = _mm256_setr_epi8(
        0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i firstWord = _mm256_setr_epi8(
        0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i secondWord = _mm256_setr_epi8(
        2, 3, 2, 3, 2, 3, 2, 3, 10, 11, 10, 11, 10, 11, 10, 11, 2, 3, 2, 3, 2, 3, 2, 3, 10, 11, 10, 11, 10, 11, 10, 11);
    const __m128i sixteen = _mm_set1_epi32(16);
    // A 64-bit lane a sample: {16 - dx, dx} as bytes, {16 - dy, dy} as words.
    const __m256i across = _mm256_shuffle_epi8(
        _mm256_cvtepu32_epi64(_mm_or_si128(_mm_sub_epi32(sixteen, dx), _mm_slli_epi32(dx, 8))), firstWord);
    const __m256i down = _mm256_cvtepu32_epi64(_mm_or_si128(_mm_sub_epi32(sixteen, dy), _mm_slli_epi32(dy, 16)));
    const __m256i upper = _mm256_maddubs_epi16(_mm256_shuffle_epi8(upperPairs, interleave), across);
    const __m256i lower = _mm256_maddubs_epi16(_mm256_shuffle_epi8(lowerPairs, interleave), across);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(upper, _mm256_shuffle_epi8(down, firstWord)),
                                 _mm256_mullo_epi16(lower, _mm256_shuffle_epi8(down, secondWord))),
        8);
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

// What every group of every row needs, set up once for all the rows of a call.
struct Setup {
    __m256i Zero;
    __m256i Lanes;  // 0 ... 7
    __m256i Stride;
    __m256i Master;
    __m256i LaneStepX;  // lane k: k fdx
    __m256i LaneStepY;
    __m256i StepX;  // 8 fdx
    __m256i StepY;
    __m256i GatherOrder;  // fine weights in the order 0 1 4 5 | 2 3 6 7, as the widened pairs lie
    const long long* UpperPairs;
    const long long* LowerPairs;
    bool Faded;
};

// count samples of one kind from (fx, fy) over destination; a row is split where its coarse
// samples end.
template <bool Coarse>
void BlendKind(const Setup& k, std::int32_t fx0, std::int32_t fy0, int count, std::uint32_t* destination, int room)
{
    __m256i fx = _mm256_add_epi32(_mm256_set1_epi32(fx0), k.LaneStepX);
    __m256i fy = _mm256_add_epi32(_mm256_set1_epi32(fy0), k.LaneStepY);
    for (int i = 0; i < count; i += 8) {
        const int valid = count - i;
        __m256i x = fx, y = fy;
        fx = _mm256_add_epi32(fx, k.StepX);
        fy = _mm256_add_epi32(fy, k.StepY);
        // The lanes past a run's end repeat its last sample, which lies on the picture; what
        // lies under them is put back.
        if (valid < 8) {
            const __m256i last = _mm256_min_epi32(k.Lanes, _mm256_set1_epi32(valid - 1));
            x = _mm256_permutevar8x32_epi32(x, last);
            y = _mm256_permutevar8x32_epi32(y, last);
        }
        const __m256i offset =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, 16), k.Stride), _mm256_srai_epi32(x, 16));

        // Each gather brings four samples' pixel pairs, {s0 s1 | s2 s3} and {s4 s5 | s6 s7}.
        const __m128i first4 = _mm256_castsi256_si128(offset), last4 = _mm256_extracti128_si256(offset, 1);
        const __m256i upper03 = _mm256_i32gather_epi64(k.UpperPairs, first4, 4);
        const __m256i upper47 = _mm256_i32gather_epi64(k.UpperPairs, last4, 4);
        const __m256i lower03 = _mm256_i32gather_epi64(k.LowerPairs, first4, 4);
        const __m256i lower47 = _mm256_i32gather_epi64(k.LowerPairs, last4, 4);
        __m256i samples0123, samples4567;
        if constexpr (Coarse) {
            const __m256i fraction = _mm256_set1_epi32(0xffff), round = _mm256_set1_epi32(0x800);
            const __m256i dx = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(x, fraction), round), 12);
            const __m256i dy = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(y, fraction), round), 12);
            samples0123 = CoarseFour(upper03, lower03, _mm256_castsi256_si128(dx), _mm256_castsi256_si128(dy));
            samples4567 =
                CoarseFour(upper47, lower47, _mm256_extracti128_si256(dx, 1), _mm256_extracti128_si256(dy, 1));
        } else {
            // Widened, a register holds the pairs of the samples of one weight word a lane.
            const __m256i zero = k.Zero;
            const Widened pixels{{_mm256_unpacklo_epi8(upper03, zero), _mm256_unpackhi_epi8(upper03, zero),
                                     _mm256_unpacklo_epi8(upper47, zero), _mm256_unpackhi_epi8(upper47, zero)},
                {_mm256_unpacklo_epi8(lower03, zero), _mm256_unpackhi_epi8(lower03, zero),
                    _mm256_unpacklo_epi8(lower47, zero), _mm256_unpackhi_epi8(lower47, zero)}};
            __m256i sums[4], down, across;
            FinePairs(x, y, down, across);
            FineSums(pixels, _mm256_permutevar8x32_epi32(down, k.GatherOrder),
                _mm256_permutevar8x32_epi32(across, k.GatherOrder), sums);
            samples0123 = Finish(sums[0], sums[1]);
            samples4567 = Finish(sums[2], sums[3]);
        }

        alignas(32) std::uint32_t spare[8];
        std::uint32_t* out = destination + i;
        const bool fits = room - i >= 8;
        if (!fits) {
            for (int j = 0; j < valid; ++j) spare[j] = out[j];
            out = spare;
        }
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        // {d0 d1 | d2 d3} and {d4 d5 | d6 d7}, in the order of the samples.
        const __m256i underInOrder = _mm256_permute4x64_epi64(under, 0xd8);
        const __m256i low = Over(samples0123, _mm256_unpacklo_epi8(underInOrder, k.Zero), k.Master, k.Faded);
        const __m256i high = Over(samples4567, _mm256_unpackhi_epi8(underInOrder, k.Zero), k.Master, k.Faded);
        __m256i blended = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8);
        if (valid < 8)
            blended = _mm256_blendv_epi8(under, blended, _mm256_cmpgt_epi32(_mm256_set1_epi32(valid), k.Lanes));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), blended);
        if (!fits)
            for (int j = 0; j < valid; ++j) destination[i + j] = spare[j];
    }
}

}  // namespace

void BlendRowsAvx2(const KernelRows& rows)
{
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const Setup k{_mm256_setzero_si256(), lanes, _mm256_set1_epi32(static_cast<int>(rows.Stride)),
        _mm256_set1_epi16(rows.MasterAlpha), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(rows.Fdx)),
        _mm256_mullo_epi32(lanes, _mm256_set1_epi32(rows.Fdy)), _mm256_set1_epi32(8 * rows.Fdx),
        _mm256_set1_epi32(8 * rows.Fdy), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7),
        reinterpret_cast<const long long*>(rows.Pixels), reinterpret_cast<const long long*>(rows.Pixels + rows.Stride),
        rows.MasterAlpha != 255};
    for (int r = 0; r < rows.RowCount; ++r) {
        const SampleRow& row = rows.Rows[r];
        const int coarse = row.CoarseCount < 0 ? 0 : row.CoarseCount > row.Count ? row.Count : row.CoarseCount;
        if (coarse > 0) BlendKind<true>(k, row.Fx, row.Fy, coarse, row.Destination, row.Room);
        if (coarse < row.Count)
            BlendKind<false>(k, row.Fx + coarse * rows.Fdx, row.Fy + coarse * rows.Fdy, row.Count - coarse,
                row.Destination + coarse, row.Room - coarse);
    }
}

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif

#endif
