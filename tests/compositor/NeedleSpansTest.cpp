// A needle frame drawn on the pixels the old or the new needle can show on, and nowhere else,
// with the gadget's own pictures: the outline a turned picture keeps to, and frame after frame
// the same pixels as the gauge drawn whole from nothing, onto a picture and in pieces a display
// shows only the spans of.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "compositor/GaugeBoard.h"
#include "compositor/PictureOps.h"
#include "compositor/RowSpans.h"
#include "tests/compositor/TestArt.h"

namespace {

// The gadget's pictures at the designed size and at one and a half times it, set up as the
// board sets them up.
struct RealArt {
    explicit RealArt(double desktopScale)
        : Art(DrawnGaugeArt(desktopScale)),
          Dial(Art.ScaleDial),
          Gray{PivotPicture(Art.Needles[0], Art.Geometry.NeedlePivotInPicture, Art.NeedleStyles[0]), Art.Hubs[0],
              Art.HubStyles[0]},
          Red{PivotPicture(Art.Needles[2], Art.Geometry.NeedlePivotInPicture, Art.NeedleStyles[2]), Art.Hubs[2],
              Art.HubStyles[2]}
    {
    }
    GaugeArt Art;
    DialPicture Dial;
    BandPictures Gray;
    BandPictures Red;
};

const RealArt& Designed()
{
    static const RealArt art(1.0);
    return art;
}

const RealArt& Larger()
{
    static const RealArt art(1.5);
    return art;
}

void SetUpReal(GaugeCell& gauge, const RealArt& art, double scale, float angle, const BandPictures& band)
{
    const DialGeometry& g = art.Art.Geometry;
    gauge.SetFace(art.Dial);
    gauge.SetBand(band);
    gauge.SetScale(scale);
    gauge.SetAngle(angle);
    gauge.SetCell(7, 3);
    gauge.SetNeedlePosition(g.NeedlePivot);
    gauge.SetHubLocation(RectF{double(g.Hub.Left), double(g.Hub.Top), double(g.Hub.Width), double(g.Hub.Height)});
}

// The plain form: the gauge drawn whole from nothing, the way every frame drew a needle's box.
Picture DrawnWhole(const RealArt& art, double scale, float angle, const BandPictures& band, int width, int height)
{
    GaugeCell gauge;
    SetUpReal(gauge, art, scale, angle, band);
    Picture target(width, height);
    target.Fill(0xff00ff00u);
    gauge.Render(target, nullptr);
    return target;
}

// Every pixel a turned needle puts anything on lies inside its outline, at every angle of a
// needle's travel in tenths of a degree and at both sizes: drawing only there leaves nothing out.
TEST(NeedleOutline, HoldsEveryPixelTheTurnedNeedleShowsOn)
{
    for (const RealArt* art : {&Designed(), &Larger()})
        for (const BandPictures* band : {&art->Gray, &art->Red})
            for (const double scale : {1.0, 0.5}) {
                long long inside = 0, boxes = 0;
                for (int tenth = -600; tenth <= 600; tenth += 7) {
                    const float angle = static_cast<float>(tenth) / 10.0f;
                    const Turn turn(band->Needle, angle, scale, PointF{101.3, 97.0});
                    Picture drawn(260, 240);
                    turn.Draw(drawn, drawn.Rect());
                    const PixelRect box = turn.Box();
                    boxes += box.Area();
                    // All rows at once say what each row says alone.
                    std::vector<int> lefts(240), rights(240);
                    turn.RowCovers(0, 240, lefts.data(), rights.data());
                    for (int y = 0; y < drawn.Height(); ++y) {
                        int left = 0, right = 0;
                        const bool covered = turn.RowCover(y, left, right);
                        const auto row = static_cast<std::size_t>(y);
                        ASSERT_EQ(lefts[row] < rights[row], covered) << "angle " << angle << " row " << y;
                        if (covered) {
                            ASSERT_EQ(lefts[row], left) << "angle " << angle << " row " << y;
                            ASSERT_EQ(rights[row], right) << "angle " << angle << " row " << y;
                            inside += right - left;
                            EXPECT_TRUE(box.Contains(PixelRect{left, y, right - left, 1}));
                        }
                        for (int x = 0; x < drawn.Width(); ++x)
                            if (drawn.Pixel(x, y) != 0) {
                                ASSERT_TRUE(covered && x >= left && x < right)
                                    << "angle " << angle << " scale " << scale << ": " << x << "," << y
                                    << " drawn outside the outline";
                            }
                    }
                }
                // The outline follows the needle, not the box around it.
                EXPECT_LT(inside, boxes * 2 / 3) << "scale " << scale;
            }
}

struct Move {
    float From;
    float To;
    bool NewBand;  // the needle and hub turn red as they move
};

std::ostream& operator<<(std::ostream& out, const Move& m)
{
    return out << m.From << " to " << m.To << (m.NewBand ? ", turning red" : "");
}

// What the display makes of the pieces: only the listed spans reach its screen.
class SpansOnlyRoom final : public PieceRoom {
public:
    SpansOnlyRoom(int width, int height) : Screen(width, height) {}

    Picture& PieceFor(const PixelRect& area, std::span<const RowSpan> shown) override
    {
        Pieces.push_back({area, Picture(area.Width, area.Height), {shown.begin(), shown.end()}});
        Pieces.back().Pixels.Fill(0xffff00ffu);
        return Pieces.back().Pixels;
    }
    void Fill(const PixelRect& area, std::uint32_t colour) override { Screen.Fill(colour, area); }
    void Show()
    {
        for (const Piece& p : Pieces) {
            if (p.Shown.empty()) CopyOpaque(p.Pixels, p.Pixels.Rect(), Screen, p.Area.Left, p.Area.Top);
            for (const RowSpan& s : p.Shown)
                CopyOpaque(p.Pixels, s.Rect().Translated(-p.Area.Left, -p.Area.Top), Screen, s.Left, s.Y);
        }
        Pieces.clear();
    }

    struct Piece {
        PixelRect Area;
        Picture Pixels;
        std::vector<RowSpan> Shown;
    };
    std::deque<Piece> Pieces;
    Picture Screen;
};

class RealNeedleMove : public ::testing::TestWithParam<Move> {};

// Each move comes after the gauge was drawn at From; a move of a tenth of a degree is the
// commonest frame, a swing across the dial the largest, and 0 turns nothing at all.
TEST_P(RealNeedleMove, GivesThePixelsOfTheGaugeDrawnWhole)
{
    const Move m = GetParam();
    for (const RealArt* art : {&Designed(), &Larger()})
        for (const double scale : {1.0, 0.5}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", art " << art->Art.Geometry.Scale);
            const int width = art->Art.Geometry.FaceWidth + 20, height = art->Art.Geometry.FaceHeight + 10;
            GaugeCell onPicture, inPieces;
            Picture target(width, height);
            target.Fill(0xff00ff00u);
            SpansOnlyRoom display(width, height);
            display.Screen.Fill(0xff00ff00u);
            for (GaugeCell* gauge : {&onPicture, &inPieces}) SetUpReal(*gauge, *art, scale, m.From, art->Gray);
            onPicture.Render(target, nullptr);
            inPieces.RenderPieces(target.Rect(), display, nullptr);
            display.Show();

            const BandPictures& band = m.NewBand ? art->Red : art->Gray;
            for (GaugeCell* gauge : {&onPicture, &inPieces}) {
                gauge->SetAngle(m.To);
                gauge->SetBand(band);
            }
            const Picture before = target;
            onPicture.Render(target, nullptr);
            inPieces.RenderPieces(target.Rect(), display, nullptr);
            ASSERT_EQ(display.Pieces.size(), 1u) << "one piece a frame";
            EXPECT_FALSE(display.Pieces.front().Shown.empty()) << "the piece lists its spans";
            display.Show();

            const Picture whole = DrawnWhole(*art, scale, m.To, band, width, height);
            PointF where;
            EXPECT_TRUE(SamePixels(target, whole, &where)) << "on a picture, at " << where.X << "," << where.Y;
            EXPECT_TRUE(SamePixels(display.Screen, whole, &where)) << "in pieces, at " << where.X << "," << where.Y;
            // Only the spans were drawn on: elsewhere the picture is as it was.
            Picture listed(width, height);
            for (const RowSpan& s : onPicture.Drawn().All()) listed.Fill(1, s.Rect());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (listed.Pixel(x, y) == 0) {
                        ASSERT_EQ(target.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
                    }
        }
}

INSTANTIATE_TEST_SUITE_P(Moves, RealNeedleMove,
    ::testing::Values(Move{30.0f, 29.9f, false}, Move{-45.0f, -44.5f, false}, Move{0.05f, -0.05f, false},
        Move{0.0f, 0.1f, false}, Move{0.1f, 0.0f, false}, Move{60.0f, -60.0f, false}, Move{-12.3f, 12.3f, false},
        Move{45.0f, 45.0f, true}, Move{20.0f, 19.2f, true}));

// A frame of a slow needle draws a band a few pixels wide along it, not the box around it.
TEST(RealNeedleMove, ASmallMoveDrawsFarLessThanTheNeedlesBox)
{
    GaugeCell gauge;
    SetUpReal(gauge, Designed(), 1.0, 45.0f, Designed().Gray);
    Picture target(240, 180);
    gauge.Render(target, nullptr);
    const PixelRect before = gauge.NeedleBox();
    gauge.SetAngle(44.6f);
    gauge.Render(target, nullptr);
    const long long boxes = before.United(gauge.NeedleBox()).Area();
    EXPECT_LT(gauge.Drawn().Area() * 3, boxes) << gauge.Drawn().Area() << " pixels drawn of " << boxes;
}

struct RunsCase {
    const char* Name;
    std::vector<std::pair<int, int>> Runs;
    std::vector<std::pair<int, int>> Expected;  // clipped to [0, 100)
};

TEST(RowUnion, PutsRunsTogetherInOrderWithinTheClip)
{
    const RunsCase cases[] = {
        {"apart, given right to left", {{50, 60}, {10, 20}}, {{10, 20}, {50, 60}}},
        {"overlapping", {{10, 30}, {20, 40}}, {{10, 40}}},
        {"touching", {{10, 20}, {20, 30}}, {{10, 30}}},
        {"one inside another", {{10, 50}, {20, 30}}, {{10, 50}}},
        {"a third joining two", {{10, 20}, {30, 40}, {15, 35}}, {{10, 40}}},
        {"empty runs add nothing", {{20, 20}, {30, 25}}, {}},
        {"clipped at both ends", {{-10, 5}, {95, 120}}, {{0, 5}, {95, 100}}},
        {"wholly off the clip", {{-30, -10}, {100, 110}}, {}},
        {"past the room: one run around all", {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}, {{0, 9}}},
    };
    for (const RunsCase& c : cases) {
        RowUnion row;
        for (const auto& [left, right] : c.Runs) row.Add(left, right);
        RowSpans spans;
        spans.Reserve(RowUnion::Room);
        row.TakeInto(spans, 4, 0, 100);
        std::vector<std::pair<int, int>> got;
        for (const RowSpan& s : spans.All()) {
            EXPECT_EQ(s.Y, 4) << c.Name;
            got.emplace_back(s.Left, s.Right);
        }
        EXPECT_EQ(got, c.Expected) << c.Name;
        // Taken, the union starts empty again.
        row.TakeInto(spans, 5, 0, 100);
        EXPECT_EQ(spans.Count(), got.size()) << c.Name;
    }
}

TEST(RowSpans, RefusesToGrowPastItsRoom)
{
    RowSpans spans;
    spans.Reserve(2);
    spans.AddRect(PixelRect{3, 7, 10, 2});
    spans.Add(9, 0, 4, 3);
    EXPECT_EQ(spans.Area(), 32);
    EXPECT_EQ(spans.Bounds(), (PixelRect{0, 7, 13, 5}));
    EXPECT_THROW(spans.Add(12, 0, 1), std::length_error);
    spans.Add(9, 4, 4);  // empty: nothing to add, no room needed
    EXPECT_EQ(spans.Count(), 2u);
}

}  // namespace
