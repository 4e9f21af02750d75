#pragma once
// Runs of bilinear samples of a picture, blended over a row of the target: the inner loop of a
// turned needle, where nearly all of a frame's drawing time goes.
//
// A run walks across the picture in 16.16 fixed point, each position already half a pixel back
// so that its whole part names the upper-left of the four pixels it mixes. Every sample of a run
// must have all four of its pixels on the picture.
//
// A run's first samples may be coarse (the position cut to 1/16 pixel, the four neighbours
// weighed at once) and the rest fine (1/256 pixel, each column's two pixels mixed first, then
// the two columns), which is how QPainter samples the middle and the end of a row.
#include <cstdint>
#include <span>

#include "compositor/Picture.h"

struct KernelRows;

struct SampleWalk {
    std::int32_t Fx = 0;  // first sample
    std::int32_t Fy = 0;
    std::int32_t Fdx = 0;  // step to the next one
    std::int32_t Fdy = 0;
};

// One row's run: count samples from (fx, fy), the first coarseCount of them coarse, blended
// over destination[0 .. count); the destination row holds room pixels from destination on
// (room >= count), and with a few to spare past the run its last samples are put down a whole
// group at once.
struct SampleRow {
    std::uint32_t* Destination = nullptr;
    int Count = 0;
    int CoarseCount = 0;
    int Room = 0;
    std::int32_t Fx = 0;
    std::int32_t Fy = 0;
};

// The ways samples can be blended. They give the same pixels; the vector ones are faster.
enum class SampleKernel { OneByOne, Sse2, Avx2 };
// The ways this build can take on this processor, the fastest last.
std::span<const SampleKernel> AvailableSampleKernels();

class SampleBlender {
public:
    explicit SampleBlender(SampleKernel kernel);
    // The fastest way this processor offers, worked out once.
    static const SampleBlender& Fastest();
    SampleKernel Kernel() const { return kernel_; }

    // Rows of samples that all step by (fdx, fdy), faded by masterAlpha: a turned picture's
    // rows, handed over together so that the vector forms set up once for all of them.
    void BlendRows(const Picture& source, std::int32_t fdx, std::int32_t fdy, const SampleRow* rows, int rowCount,
        std::uint8_t masterAlpha) const;
    // One run, as a row of its own.
    void Blend(const Picture& source, SampleWalk walk, int count, int coarseCount, std::uint32_t* destination, int room,
        std::uint8_t masterAlpha) const;

private:
    SampleKernel kernel_;
    void (*blendRows_)(const KernelRows&) = nullptr;  // none: one by one
};

// The same a pixel at a time, without vector instructions: what every SampleBlender must give,
// and what it falls back to where it has nothing faster.
void BlendSamplesOneByOne(const Picture& source, SampleWalk walk, int count, int coarseCount,
    std::uint32_t* destination, std::uint8_t masterAlpha);

// One sample of each kind.
std::uint32_t CoarseSample(const Picture& source, std::int32_t fx, std::int32_t fy);
std::uint32_t FineSample(const Picture& source, std::int32_t fx, std::int32_t fy);
