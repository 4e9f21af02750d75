// A turned picture's rows: where each row's run of samples starts and ends on the target, which
// of its samples are coarse and which fine, worked out for a batch of rows and handed to the
// blender together.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "compositor/FixedPoint.h"
#include "compositor/Layers.h"
#include "compositor/SampleRuns.h"

using namespace fixedpoint;

namespace {

// Along a row, position f + k step (16.16) stays on the picture, 0 <= f + k step < limit, for
// k from first to last - 1; with step > 0, the raster engine's own count of steps left, from a
// position already on it, is floor((limit - f) / step) - first, and with step < 0,
// floor(f / -step) - first. Worked out with sums rather than step by step: a row's ends vary,
// and loops over them cost the processor more in mispredicted branches than the sums.
struct StepsOnPicture {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t countedLeft = 0;  // the raster engine's count from `first`
};

// A step along a row and its reciprocal.
struct Step {
    std::int64_t Size = 0;  // > 0
    double Inverse = 0.0;   // 1 / Size
};

// n / d rounded down, for n >= 0. The product by the reciprocal lies within a millionth of the
// quotient for every n a row can give (below 2^40), so its whole part is the quotient or one
// off, which one multiplication each way settles: a division takes the processor several
// times as long, and a row needs one or two a side.
std::int64_t Divide(std::int64_t n, Step d)
{
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) * d.Inverse);
    if (q * d.Size > n)
        --q;
    else if ((q + 1) * d.Size <= n)
        ++q;
    return q;
}

inline StepsOnPicture OnPicture(std::int64_t f, std::int64_t step, double perStep, std::int64_t limit)
{
    constexpr std::int64_t Unbounded = std::int64_t(1) << 40;
    if (step == 0) return f >= 0 && f < limit ? StepsOnPicture{0, Unbounded, Unbounded} : StepsOnPicture{};
    if (step > 0) {
        if (f >= limit) return {};
        const Step d{step, perStep};
        const std::int64_t first = f >= 0 ? 0 : Divide(-f - 1, d) + 1;
        const std::int64_t room = limit - f;
        const std::int64_t whole = Divide(room, d);
        return {first, whole + (whole * step != room ? 1 : 0), whole - first};
    }
    if (f < 0) return {};
    const Step down{-step, perStep};
    const std::int64_t first = f < limit ? 0 : Divide(f - limit, down) + 1;
    const std::int64_t whole = Divide(f, down);
    return {first, whole + 1, whole - first};
}

}  // namespace

void Turn::RunStarts(const RowSpan* rows, int count, RunStart* starts) const
{
    // Ends past the box's by more than a pixel give the same start and end as they would
    // themselves, and keep every conversion to a whole number in range.
    const double low = box_.Left - 1.0, high = box_.Right() + 1.0;
    for (int i = 0; i < count; ++i) {
        const double centreY = rows[i].Y + 0.5;
        // The row's run: the pixels whose centres fall on the picture, 0 <= u <= width and
        // 0 <= v <= height, with u = m11 X + u0 and v = m12 X + v0 along the row.
        const double u0 = m21_ * centreY + dx_, v0 = m22_ * centreY + dy_;
        const double from = std::clamp(std::max(runFromU_ - u0 * perColumnX_, runFromV_ - v0 * perColumnY_), low, high);
        const double to = std::clamp(std::min(runToU_ - u0 * perColumnX_, runToV_ - v0 * perColumnY_), low, high);
        RunStart& at = starts[i];
        at.Start = std::max(FirstCentrePast(from), box_.Left);
        at.End = std::min(FirstCentrePast(to), box_.Right());
        if (!(from < to) || at.Start >= at.End) {
            at.End = at.Start;
            continue;
        }
        // Positions step from the run's first pixel, as the raster engine steps them.
        const double centreX = at.Start + 0.5;
        at.Fx = ToFixed(u0 + m11_ * centreX) - FixedHalf;
        at.Fy = ToFixed(v0 + m12_ * centreX) - FixedHalf;
    }
}

bool Turn::RowRun(const RowOut& out, const RowSpan& row, const RunStart& at, SampleRow& run) const
{
    if (at.Start >= at.End) return false;
    const Picture& source = picture_->Padded();
    const int start = at.Start, end = at.End;
    const std::int32_t fx0 = at.Fx, fy0 = at.Fy;
    // A sample reads the four pixels from its whole position on: only those with all four on
    // the picture show anything, the others reading its transparent border alone.
    const StepsOnPicture across = OnPicture(fx0, fdx_, perStepX_, std::int64_t(source.Width() - 1) * 65536);
    const StepsOnPicture down = OnPicture(fy0, fdy_, perStepY_, std::int64_t(source.Height() - 1) * 65536);
    const std::int64_t firstStep = std::max(across.first, down.first);
    const std::int64_t lastStep = std::min<std::int64_t>({across.last, down.last, end - start});
    if (firstStep >= lastStep) return false;
    const int firstInside = start + static_cast<int>(firstStep);
    const int insideEnd = start + static_cast<int>(lastStep);
    // The raster engine samples runs of eight to sixteenths from the first sample on the picture
    // for as far as it counts them to stay on it, and the rest to 256ths.
    const std::int64_t counted =
        std::min(across.countedLeft - (firstStep - across.first), down.countedLeft - (firstStep - down.first));
    const int bounded = static_cast<int>(std::min<std::int64_t>(firstInside + std::max<std::int64_t>(counted, 0), end));
    const int fineFrom = firstInside + (bounded - firstInside) / 8 * 8;

    const int left = std::max(firstInside, row.Left);
    const int right = std::min(insideEnd, row.Right);
    if (left >= right) return false;
    Picture& into = *out.Into;
    run = SampleRow{into.Row(row.Y - out.OriginTop) + (left - out.OriginLeft), right - left, fineFrom - left,
        into.Width() - (left - out.OriginLeft), fx0 + (left - start) * fdx_, fy0 + (left - start) * fdy_};
    return true;
}

void Turn::DrawRows(const RowOut& out, const RowSpan* rows, int count) const
{
    RunStart starts[RowBatch];
    RunStarts(rows, count, starts);
    SampleRow runs[RowBatch];
    int blended = 0;
    for (int i = 0; i < count; ++i) blended += RowRun(out, rows[i], starts[i], runs[blended]) ? 1 : 0;
    if (blended > 0) blender_->BlendRows(picture_->Padded(), fdx_, fdy_, runs, blended, picture_->Style().MasterAlpha);
}
