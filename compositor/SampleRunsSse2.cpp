// The SSE2 form of SampleBlender: four samples at a time, each sample's two pixel pairs
// multiplied by their weights in 16-bit lanes.
#include "compositor/SampleKernels.h"

#ifdef SORVANE_VECTOR_KERNELS
#include <emmintrin.h>

#include <algorithm>
#include <array>

namespace {

// The four neighbours' weights for every pair of sixteenths, laid out for one multiplication
// of the upper pair and one of the lower: {upper-left x4, upper-right x4}, {lower-left x4,
// lower-right x4}, each in 16 bits.
struct alignas(16) CoarseWeights {
    std::uint16_t Upper[8];
    std::uint16_t Lower[8];
};

using CoarseWeightTable = std::array<CoarseWeights, 17 * 17>;

constexpr CoarseWeightTable MakeCoarseWeights()
{
    CoarseWeightTable table{};
    for (std::uint16_t dx = 0; dx <= 16; ++dx)
        for (std::uint16_t dy = 0; dy <= 16; ++dy) {
            CoarseWeights& w = table[dx * 17 + dy];
            const std::uint16_t lowerRight = dx * dy;
            for (int c = 0; c < 4; ++c) {
                w.Upper[c] = static_cast<std::uint16_t>(256 - 16 * dx - 16 * dy + lowerRight);
                w.Upper[4 + c] = static_cast<std::uint16_t>(16 * dx - lowerRight);
                w.Lower[c] = static_cast<std::uint16_t>(16 * dy - lowerRight);
                w.Lower[4 + c] = lowerRight;
            }
        }
    return table;
}

alignas(16) constexpr CoarseWeightTable CoarseWeightsOf = MakeCoarseWeights();

// The weights of 256ths: {256 - d x8} for the upper pixels and {d x8} for the lower, and
// {256 - d x4, d x4} across the two columns.
struct alignas(16) FineWeights {
    std::uint16_t Upper[8];
    std::uint16_t Lower[8];
    std::uint16_t across[8];
};

using FineWeightTable = std::array<FineWeights, 256>;

constexpr FineWeightTable MakeFineWeights()
{
    FineWeightTable table{};
    for (std::uint16_t d = 0; d < 256; ++d)
        for (int c = 0; c < 8; ++c) {
            table[d].Upper[c] = static_cast<std::uint16_t>(256 - d);
            table[d].Lower[c] = d;
            table[d].across[c] = c < 4 ? static_cast<std::uint16_t>(256 - d) : d;
        }
    return table;
}

alignas(16) constexpr FineWeightTable FineWeightsOf = MakeFineWeights();

inline __m128i Load(const std::uint16_t* weights) { return _mm_load_si128(reinterpret_cast<const __m128i*>(weights)); }

// A sample's upper and lower pixel pairs, 16 bits a channel: {left x4, right x4} each.
struct Neighbours {
    __m128i Upper;
    __m128i Lower;
};

inline Neighbours NeighboursAt(const std::uint32_t* upperLeft, std::ptrdiff_t stride)
{
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upperLeft)), zero),
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upperLeft + stride)), zero)};
}

// The four neighbours weighed at once, as sums per column: {left x4 channels, right x4}, to be
// added across and cut down by 256.
inline __m128i CoarseColumns(Neighbours n, const CoarseWeights& w)
{
    return _mm_add_epi16(_mm_mullo_epi16(n.Upper, Load(w.Upper)), _mm_mullo_epi16(n.Lower, Load(w.Lower)));
}

// Each column's two pixels mixed and cut down, then weighed across.
inline __m128i FineColumns(Neighbours n, const FineWeights& vertical, const FineWeights& across)
{
    const __m128i mixed = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(n.Upper, Load(vertical.Upper)), _mm_mullo_epi16(n.Lower, Load(vertical.Lower))),
        8);
    return _mm_mullo_epi16(mixed, Load(across.across));
}

// Two samples' column sums added across and cut down: {first x4, second x4}.
inline __m128i Finish(__m128i first, __m128i second)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8);
}

// Every channel times a / 255 rounded, a given per channel; 16 bits a channel.
inline __m128i Scale(__m128i channels, __m128i a)
{
    const __m128i t = _mm_mullo_epi16(channels, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Two samples over two destination pixels, 16 bits a channel in, packed pixels out (low half).
inline __m128i Over(__m128i samples, __m128i destination, __m128i master, bool faded)
{
    if (faded) samples = Scale(samples, master);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(samples, 0xff), 0xff);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(samples, Scale(destination, rest));
}

// Where four consecutive samples' upper-left pixels lie, as offsets into the picture, and
// which weights each takes: worked out four at a time.
struct FourSamples {
    alignas(16) std::int32_t Offset[4];
    alignas(16) std::int32_t WeightX[4];
    alignas(16) std::int32_t WeightY[4];
};

enum class Precision { Coarse, Fine };

// One run of samples of one precision.
struct Run {
    const std::uint32_t* Pixels;
    std::ptrdiff_t Stride;
    SampleWalk Walk;
    int Count;
    std::uint32_t* Destination;
    int Room;
    std::uint8_t MasterAlpha;
};

template <Precision Kind>
void BlendRun(const Run& run)
{
    const SampleWalk walk = run.Walk;
    const int count = run.Count;
    std::uint32_t* const destination = run.Destination;
    const int room = run.Room;
    const std::uint8_t masterAlpha = run.MasterAlpha;
    const __m128i zero = _mm_setzero_si128();
    const __m128i master = _mm_set1_epi16(masterAlpha);
    const bool faded = masterAlpha != 255;
    const std::uint32_t* pixels = run.Pixels;
    const std::ptrdiff_t stride = run.Stride;
    const __m128i stride16 = _mm_set1_epi16(static_cast<short>(stride));
    const __m128i fraction = _mm_set1_epi32(0xffff);
    __m128i fx = _mm_add_epi32(_mm_set1_epi32(walk.Fx), _mm_setr_epi32(0, walk.Fdx, 2 * walk.Fdx, 3 * walk.Fdx));
    __m128i fy = _mm_add_epi32(_mm_set1_epi32(walk.Fy), _mm_setr_epi32(0, walk.Fdy, 2 * walk.Fdy, 3 * walk.Fdy));
    const __m128i stepX = _mm_set1_epi32(4 * walk.Fdx);
    const __m128i stepY = _mm_set1_epi32(4 * walk.Fdy);
    FourSamples at;
    for (int i = 0; i < count; i += 4) {
        // Rows times the stride in two 16-bit halves (SSE2 has no 32-bit multiplication).
        const __m128i y16 = _mm_packs_epi32(_mm_srai_epi32(fy, 16), zero);
        const __m128i rows = _mm_unpacklo_epi16(_mm_mullo_epi16(y16, stride16), _mm_mulhi_epi16(y16, stride16));
        _mm_store_si128(reinterpret_cast<__m128i*>(at.Offset), _mm_add_epi32(rows, _mm_srai_epi32(fx, 16)));
        if constexpr (Kind == Precision::Coarse) {
            const __m128i round = _mm_set1_epi32(0x800);
            const __m128i dx = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(fx, fraction), round), 12);
            const __m128i dy = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(fy, fraction), round), 12);
            _mm_store_si128(
                reinterpret_cast<__m128i*>(at.WeightX), _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(dx, 4), dx), dy));
        } else {
            _mm_store_si128(reinterpret_cast<__m128i*>(at.WeightX), _mm_srli_epi32(_mm_and_si128(fx, fraction), 8));
            _mm_store_si128(reinterpret_cast<__m128i*>(at.WeightY), _mm_srli_epi32(_mm_and_si128(fy, fraction), 8));
        }
        fx = _mm_add_epi32(fx, stepX);
        fy = _mm_add_epi32(fy, stepY);

        // A run's last few samples take four lanes all the same: the lanes past its end repeat
        // its last sample, which lies on the picture, and what lies under them is put back.
        const int valid = count - i;
        if (valid < 4)
            for (int k = valid; k < 4; ++k) {
                at.Offset[k] = at.Offset[valid - 1];
                at.WeightX[k] = at.WeightX[valid - 1];
                at.WeightY[k] = at.WeightY[valid - 1];
            }
        __m128i sums[4];
        for (int k = 0; k < 4; ++k) {
            const Neighbours n = NeighboursAt(pixels + at.Offset[k], stride);
            if constexpr (Kind == Precision::Coarse)
                sums[k] = CoarseColumns(n, CoarseWeightsOf[static_cast<std::size_t>(at.WeightX[k])]);
            else
                sums[k] = FineColumns(n, FineWeightsOf[static_cast<std::size_t>(at.WeightY[k])],
                    FineWeightsOf[static_cast<std::size_t>(at.WeightX[k])]);
        }
        alignas(16) std::uint32_t spare[4];
        std::uint32_t* out = destination + i;
        const bool fits = room - i >= 4;
        if (!fits) {
            std::copy(out, out + valid, spare);
            out = spare;
        }
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        const __m128i low = Over(Finish(sums[0], sums[1]), _mm_unpacklo_epi8(under, zero), master, faded);
        const __m128i high = Over(Finish(sums[2], sums[3]), _mm_unpackhi_epi8(under, zero), master, faded);
        __m128i blended = _mm_packus_epi16(low, high);
        if (valid < 4) {
            const __m128i keep = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(valid));
            blended = _mm_or_si128(_mm_and_si128(keep, blended), _mm_andnot_si128(keep, under));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), blended);
        if (!fits) std::copy(spare, spare + valid, destination + i);
    }
}

}  // namespace

void BlendRowsSse2(const KernelRows& rows)
{
    for (int r = 0; r < rows.RowCount; ++r) {
        const SampleRow& row = rows.Rows[r];
        const int coarse = row.CoarseCount < 0 ? 0 : row.CoarseCount > row.Count ? row.Count : row.CoarseCount;
        Run run{rows.Pixels, rows.Stride, SampleWalk{row.Fx, row.Fy, rows.Fdx, rows.Fdy}, coarse, row.Destination,
            row.Room, rows.MasterAlpha};
        if (coarse > 0) BlendRun<Precision::Coarse>(run);
        if (coarse < row.Count) {
            run.Walk.Fx += coarse * rows.Fdx;
            run.Walk.Fy += coarse * rows.Fdy;
            run.Count = row.Count - coarse;
            run.Destination = row.Destination + coarse;
            run.Room = row.Room - coarse;
            BlendRun<Precision::Fine>(run);
        }
    }
}

#endif
