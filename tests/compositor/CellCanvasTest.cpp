// All the gauges of a window on one target: the first frame and any rearrangement draw the
// whole target, later frames only what their gauges changed.
#include <gtest/gtest.h>

#include <deque>
#include <span>
#include <stdexcept>
#include <vector>

#include "compositor/PictureOps.h"

#include "compositor/CellCanvas.h"
#include "tests/compositor/CountingAllocator.h"
#include "tests/compositor/TestArt.h"

namespace {

struct Sheet {
    std::vector<std::uint32_t> Window = std::vector<std::uint32_t>(480 * 200, 0x12345678u);
    CellCanvas Gauges{4};
    ChangedRects Changed{16};

    Sheet()
    {
        Gauges.SetTarget(Picture::View(Window.data(), 470, 200, 480));
        for (int i = 0; i < 4; ++i) SetUpGauge(Gauges.Gauge(i), 0.5, 60.0f, (i / 2) * 115, (i % 2) * 85);
        Gauges.SetShownCount(3);
        Gauges.Render(Changed);
    }
};

TEST(CellCanvas, TheFirstFrameDrawsTheWholeWindow)
{
    Sheet s;
    ASSERT_EQ(s.Changed.Count(), 1u);
    EXPECT_EQ(s.Changed[0], (PixelRect{0, 0, 470, 200}));
    EXPECT_EQ(s.Window[0], Art().Dial.Half().Pixel(0, 0)) << "gauge 0";
    EXPECT_EQ(s.Window[115 + 85 * 480], 0xff000000u) << "gauge 3 is not shown: background";
    EXPECT_EQ(s.Window[300 + 190 * 480], 0xff000000u) << "no gauge there: background";
    EXPECT_EQ(s.Window[475], 0x12345678u) << "past the view's width the window is not touched";
}

TEST(CellCanvas, LaterFramesListWhatTheirGaugesChanged)
{
    Sheet s;
    s.Gauges.Render(s.Changed);
    EXPECT_TRUE(s.Changed.IsEmpty());
    s.Gauges.Gauge(2).SetAngle(-30.0f);
    s.Gauges.Gauge(3).SetAngle(-30.0f);  // not shown
    s.Gauges.Render(s.Changed);
    ASSERT_FALSE(s.Changed.IsEmpty());
    for (const PixelRect& r : s.Changed) EXPECT_TRUE((PixelRect{115, 0, 115, 85}).Contains(r));
}

TEST(CellCanvas, AMovedGaugeOrANewTargetDrawsEverythingAfresh)
{
    Sheet s;
    s.Gauges.Gauge(1).SetCell(230, 0);
    s.Gauges.Render(s.Changed);
    ASSERT_EQ(s.Changed.Count(), 1u);
    EXPECT_EQ(s.Changed[0], (PixelRect{0, 0, 470, 200}));
    EXPECT_EQ(s.Window[85 * 480], 0xff000000u) << "the old place shows background";

    s.Gauges.SetTarget(Picture::View(s.Window.data(), 200, 100, 480));
    s.Gauges.Render(s.Changed);
    ASSERT_EQ(s.Changed.Count(), 1u);
    EXPECT_EQ(s.Changed[0], (PixelRect{0, 0, 200, 100}));
}

// A screen that copies from the window only the spans the gauges list (or everything after a
// fresh start) ends each frame showing the window.
TEST(CellCanvas, CopyingOnlyTheDrawnSpansShowsTheWindow)
{
    Sheet s;
    EXPECT_TRUE(s.Gauges.DrewWholeTarget());
    Picture screen(470, 200);
    const Picture window = Picture::View(s.Window.data(), 470, 200, 480);
    CopyOpaque(window, window.Rect(), screen, 0, 0);
    const float angles[] = {59.9f, 47.3f, 12.0f, 0.0f, -0.1f, -33.25f, -60.0f};
    for (int frame = 0; frame < 7; ++frame) {
        for (int i = 0; i < 3; ++i) {
            s.Gauges.Gauge(i).SetAngle(angles[(frame + 2 * i) % 7]);
            s.Gauges.Gauge(i).SetBand(frame % 3 == i ? Art().Red : Art().Gray);
        }
        if (frame == 4) s.Gauges.Gauge(2).SetCell(300, 100);
        s.Gauges.Render(s.Changed);
        EXPECT_EQ(s.Gauges.DrewWholeTarget(), frame == 4) << frame;
        if (s.Gauges.DrewWholeTarget()) {
            CopyOpaque(window, window.Rect(), screen, 0, 0);
        } else {
            for (int i = 0; i < s.Gauges.ShownCount(); ++i)
                for (const RowSpan& span : s.Gauges.Gauge(i).Drawn().All())
                    CopyOpaque(window, span.Rect(), screen, span.Left, span.Y);
        }
        PointF where;
        ASSERT_TRUE(SamePixels(screen, window, &where)) << "frame " << frame << " at " << where.X << "," << where.Y;
    }
}

TEST(CellCanvas, RefusesGaugesItDoesNotHold)
{
    CellCanvas sheet(2);
    EXPECT_THROW(sheet.Gauge(2), std::out_of_range);
    EXPECT_THROW(sheet.Gauge(-1), std::out_of_range);
    EXPECT_THROW(sheet.SetShownCount(3), std::out_of_range);
    EXPECT_THROW(CellCanvas(-1), std::invalid_argument);
}

TEST(CellCanvas, AFrameOfMovingGaugesAllocatesNothing)
{
    Sheet s;
    const std::uint64_t before = AllocationsSoFar();
    for (int i = 0; i < 100; ++i) {
        for (int g = 0; g < 3; ++g) s.Gauges.Gauge(g).SetAngle(60.0f - 1.1f * static_cast<float>(i + g));
        s.Gauges.Render(s.Changed);
    }
    EXPECT_EQ(AllocationsSoFar(), before);
}

}  // namespace

namespace {

// What the display makes of a frame's pieces: each put where it belongs, fills first.
class DisplayRoom final : public PieceRoom {
public:
    explicit DisplayRoom(int width, int height) : Screen(width, height) { Screen.Fill(0x12345678u); }

    Picture& PieceFor(const PixelRect& area, std::span<const RowSpan> shown) override
    {
        // What the piece holds outside its spans must never show: it starts as a colour no
        // gauge has.
        Pieces.push_back({area, Picture(area.Width, area.Height), {shown.begin(), shown.end()}});
        Pieces.back().Pixels.Fill(0xffff00ffu);
        return Pieces.back().Pixels;
    }
    void Fill(const PixelRect& area, std::uint32_t colour) override { Screen.Fill(colour, area); }
    // Puts the pieces on the screen, as the display does at the end of a frame: the spans alone
    // where a piece has them.
    void Show()
    {
        for (const Piece& p : Pieces) {
            if (p.Shown.empty()) CopyOpaque(p.Pixels, p.Pixels.Rect(), Screen, p.Area.Left, p.Area.Top);
            for (const RowSpan& s : p.Shown) {
                EXPECT_TRUE(p.Area.Contains(s.Rect()));
                CopyOpaque(p.Pixels, s.Rect().Translated(-p.Area.Left, -p.Area.Top), Screen, s.Left, s.Y);
            }
        }
        Pieces.clear();
    }

    struct Piece {
        PixelRect Area;
        Picture Pixels;
        std::vector<RowSpan> Shown;
    };
    std::deque<Piece> Pieces;  // a deque keeps the pictures handed out in place
    Picture Screen;
};

// A window whose pixels the display keeps ends every frame showing what a window with pixels of
// its own shows: the pieces are drawn apart, each from the face, needle and hub alone.
TEST(CellCanvas, PiecesDrawnApartShowWhatTheTargetShows)
{
    std::vector<std::uint32_t> window(470 * 200);
    CellCanvas withPixels{4}, withoutPixels{4};
    withPixels.SetTarget(Picture::View(window.data(), 470, 200, 470));
    withoutPixels.SetTargetSize(470, 200);
    DisplayRoom display(470, 200);
    ChangedRects changed(64);
    const auto setUp = [](CellCanvas& sheet) {
        SetUpGauge(sheet.Gauge(0), 1.0, 60.0f, 0, 0);
        SetUpGauge(sheet.Gauge(1), 0.5, 60.0f, 230, 0);
        SetUpGauge(sheet.Gauge(2), 0.5, 60.0f, 345, 85);
        SetUpGauge(sheet.Gauge(3), 1.0, 60.0f, 300, 150);  // partly off the window
        sheet.SetShownCount(4);
    };
    setUp(withPixels);
    setUp(withoutPixels);
    const float angles[] = {60.0f, 47.3f, 12.0f, 0.0f, -0.5f, -33.25f, -59.9f, -60.0f, 5.125f};
    for (int frame = 0; frame < 9; ++frame) {
        for (CellCanvas* sheet : {&withPixels, &withoutPixels})
            for (int i = 0; i < 4; ++i) {
                sheet->Gauge(i).SetAngle(angles[(frame + 2 * i) % 9]);
                sheet->Gauge(i).SetBand((frame + i) % 3 == 0 ? Art().Red : Art().Gray);
            }
        if (frame == 5)  // a rearrangement: everything afresh
            for (CellCanvas* sheet : {&withPixels, &withoutPixels}) sheet->Gauge(2).SetCell(345, 100);
        withPixels.Render(changed);
        withoutPixels.RenderPieces(display, changed);
        display.Show();
        PointF where;
        ASSERT_TRUE(SamePixels(display.Screen, withPixels.Target(), &where))
            << "frame " << frame << ", first difference at " << where.X << ", " << where.Y;
    }
}

// A room that hands out views on one buffer, over and over, as a display's shared memory would.
class ReusedRoom final : public PieceRoom {
public:
    Picture& PieceFor(const PixelRect& area, std::span<const RowSpan>) override
    {
        Piece = Picture::View(Buffer.data(), area.Width, area.Height, area.Width);
        return Piece;
    }
    void Fill(const PixelRect&, std::uint32_t) override {}

    std::vector<std::uint32_t> Buffer = std::vector<std::uint32_t>(230 * 170);
    Picture Piece;
};

TEST(CellCanvas, AFrameDrawnInPiecesAllocatesNothing)
{
    CellCanvas sheet{3};
    sheet.SetTargetSize(470, 200);
    for (int i = 0; i < 3; ++i) SetUpGauge(sheet.Gauge(i), 0.5, 60.0f, (i / 2) * 115, (i % 2) * 85);
    sheet.SetShownCount(3);
    ReusedRoom room;
    ChangedRects changed(16);
    sheet.RenderPieces(room, changed);
    const std::uint64_t before = AllocationsSoFar();
    for (int i = 0; i < 100; ++i) {
        for (int g = 0; g < 3; ++g) sheet.Gauge(g).SetAngle(60.0f - 1.1f * static_cast<float>(i + g));
        sheet.RenderPieces(room, changed);
    }
    EXPECT_EQ(AllocationsSoFar(), before);
}

TEST(CellCanvas, AFrameWithoutChangesHandsOutNoPiece)
{
    CellCanvas sheet{1};
    sheet.SetTargetSize(230, 170);
    SetUpGauge(sheet.Gauge(0), 1.0, 20.0f);
    sheet.SetShownCount(1);
    DisplayRoom display(230, 170);
    ChangedRects changed(8);
    sheet.RenderPieces(display, changed);
    display.Show();
    sheet.RenderPieces(display, changed);
    EXPECT_TRUE(changed.IsEmpty());
    EXPECT_TRUE(display.Pieces.empty());
}

}  // namespace
