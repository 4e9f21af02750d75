// The usage numbers as the board puts them on the faces: copied from pictures made once when
// every number stays on the plate, drawn by the text painter each time when one does not, and
// the same pixels either way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "compositor/GaugeBoard.h"
#include "compositor/PictureOps.h"
#include "gauge/Rounding.h"
#include "resources/ArtworkManifest.h"
#include "tests/compositor/CountingAllocator.h"
#include "tests/compositor/TestArt.h"

namespace {

constexpr int PlateWidth = 50;
constexpr int PlateHeight = 26;

// Draws a number as a bar whose length and colour follow it; reach moves the bar's start left of
// the plate's edge by that many pixels.
class BarTexts final : public FaceTextPainter {
public:
    explicit BarTexts(int reach) : reach_(reach) {}
    PixelRect CoreLabelArea() const override { return {0, 120, 60, 30}; }
    PixelRect UsageNumberArea() const override { return {150, 117, 75, 40}; }
    void DrawCoreLabel(Picture&, const PixelRect&, int) override {}
    void DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value) override
    {
        ++numbersDrawn;
        const long long n = RoundHalfEven(value);
        const int left = ReadoutPlateLeft + 2 - reach_;
        for (int y = ReadoutPlateTop + 4; y < ReadoutPlateTop + 14; ++y)
            for (int x = left; x < left + 1 + static_cast<int>(n % 40); ++x)
                part.SetPixel(
                    x - partArea.Left, y - partArea.Top, 0xff000000u | static_cast<std::uint32_t>(n * 0x020301));
    }
    int numbersDrawn = 0;

private:
    int reach_;
};

Picture Plate()
{
    Picture plate(PlateWidth, PlateHeight);
    plate.Fill(0xff202020u);
    return plate;
}

GaugeArt TestGaugeArt()
{
    GaugeArt art;
    art.PlainDial = NamedDial();
    art.ScaleDial = NamedDial();
    for (std::size_t band = 0; band < 3; ++band) {
        art.Needles[band] = SpikeNeedle();
        art.Hubs[band] = RingHub(0xff868686u);
    }
    art.Plate = Plate();
    return art;
}

// The face as the painter alone would leave it: the dial, the plate, the number.
Picture ExpectedFace(int reach, long long number)
{
    Picture face = NamedDial();
    const Picture plate = Plate();
    CopyOpaque(plate, plate.Rect(), face, ReadoutPlateLeft, ReadoutPlateTop);
    BarTexts texts(reach);
    texts.DrawUsageNumber(face, face.Rect(), static_cast<Percentage>(number));
    return face;
}

struct NumberCase {
    const char* Name;
    int Reach;
    bool Prepared;
};

class UsageNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(UsageNumbers, ShowTheSamePixelsAsThePainterWhateverCameBefore)
{
    const NumberCase& c = GetParam();
    auto owned = std::make_unique<BarTexts>(c.Reach);
    BarTexts& texts = *owned;
    GaugeBoard board;
    board.CreateGauges(2, TestGaugeArt(), std::move(owned));
    EXPECT_EQ(board.NumbersPrepared(), c.Prepared);
    board.BuildGauge(0, true, 0, false);
    const int drawnBefore = texts.numbersDrawn;
    // Longer and shorter numbers, the plate alone, and the ends of the range. A number reaching
    // past the plate leaves its edge beside it for the next one to keep, as it always did: there
    // only the first is the painter's alone.
    bool first = true;
    for (const Percentage value : {37.4L, 100.0L, 5.5L, -1.0L, 0.0L, 99.5L}) {
        const bool erase = value < 0;
        board.ShowUsageReadout(0, erase, !erase, value);
        if (erase || (!c.Prepared && !first)) continue;  // the plate alone is checked below
        first = false;
        const Picture expected = ExpectedFace(c.Reach, RoundHalfEven(value));
        PointF where{};
        EXPECT_TRUE(SamePixels(board.Gauge(0).Face(), expected, &where))
            << static_cast<double>(value) << " at " << where.X << ", " << where.Y;
    }
    // After a number, the plate alone covers it.
    board.ShowUsageReadout(0, true, false, 0.0L);
    Picture plateOnly = NamedDial();
    const Picture plate = Plate();
    CopyOpaque(plate, plate.Rect(), plateOnly, ReadoutPlateLeft, ReadoutPlateTop);
    if (c.Prepared) {
        EXPECT_TRUE(SamePixels(board.Gauge(0).Face(), plateOnly));
        EXPECT_EQ(texts.numbersDrawn, drawnBefore);
    } else {
        EXPECT_GT(texts.numbersDrawn, drawnBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UsageNumbers,
    ::testing::Values(NumberCase{"InsideThePlate", 0, true}, NumberCase{"ReachingPastThePlate", 5, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UsageNumbers, ASamplingFrameOf64GaugesAllocatesNothingAndPaintsNoText)
{
    auto owned = std::make_unique<BarTexts>(0);
    BarTexts& texts = *owned;
    GaugeBoard board;
    board.CreateGauges(MaxCores, TestGaugeArt(), std::move(owned));
    ASSERT_TRUE(board.NumbersPrepared());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(8 * DialWidth) * (8 * DialHeight));
    board.SetTarget(pixels.data(), 8 * DialWidth, 8 * DialHeight, 8 * DialWidth);
    for (int i = 0; i < MaxCores; ++i) {
        board.BuildGauge(i, true, i, true);
        board.Place(i, PixelRect{(i % 8) * DialWidth, (i / 8) * DialHeight, DialWidth, DialHeight}, 1.0);
    }
    board.Render();
    const int drawn = texts.numbersDrawn;
    const std::uint64_t before = AllocationsSoFar();
    for (int second = 1; second <= 3; ++second) {
        for (int i = 0; i < MaxCores; ++i)
            board.ShowUsageReadout(i, false, true, static_cast<Percentage>((i * 7 + second * 13) % 101));
        board.Render();
    }
    EXPECT_EQ(AllocationsSoFar(), before);
    EXPECT_EQ(texts.numbersDrawn, drawn);
}

}  // namespace
