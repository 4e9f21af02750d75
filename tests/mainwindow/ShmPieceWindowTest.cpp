// The window shown from pieces (the gauges' and the usage figure's own X window) on a real
// display: pieces handed over frame after frame, with no pause between them, all reach the
// screen as drawn, however the shared room is taken in turn (a frame going on where the last
// ended, waiting for the server, or starting again at the beginning), and pieces show only their
// spans, alone or sharing a clip list.
// Skipped without an X display.
#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "linux/CompletionMarks.h"
#include "linux/MarksPixmap.h"
#include "linux/ShmConnection.h"
#include "linux/ShmPieceWindow.h"
#include "linux/ShmSegment.h"

namespace {

constexpr int Width = 1200;
constexpr int Height = 1000;
constexpr int Frames = 10;
constexpr int PieceSide = 100;

std::uint32_t ColourOf(int frame, int piece)
{
    return (static_cast<std::uint32_t>(frame * 16 + piece + 1) * 0x030507u) & 0xffffffu;
}

struct Display {
    xcb_connection_t* Connection = xcb_connect(nullptr, nullptr);
    ~Display() { xcb_disconnect(Connection); }
};

// A plain window for the gauges' window to sit in, as the main window does; 0 when the display
// is missing or too small (the test is skipped).
xcb_window_t PlainParent(const Display& display, std::string& why)
{
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        why = "needs an X display";
        return 0;
    }
    if (xcb_connection_has_error(display.Connection)) {
        why = "the X display cannot be opened";
        return 0;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display.Connection)).data;
    if (screen->width_in_pixels < Width || screen->height_in_pixels < Height) {
        why = "the screen is smaller than " + std::to_string(Width) + " x " + std::to_string(Height);
        return 0;
    }
    const xcb_window_t parent = xcb_generate_id(display.Connection);
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(display.Connection, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, Width, Height, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(display.Connection, parent);
    std::free(xcb_get_input_focus_reply(display.Connection, xcb_get_input_focus(display.Connection), nullptr));
    return parent;
}

// The program's own window over the whole of parent, settled; null, with the reason in why, when
// the server will not have it.
std::unique_ptr<ShmPieceWindow> PlacedOver(xcb_window_t parent, std::string& why)
{
    std::unique_ptr<ShmPieceWindow> gauges = ShmPieceWindow::Connect({}, why);
    if (!gauges || !gauges->Place(parent, 0, 0, Width, Height, why)) return nullptr;
    gauges->WaitUntilIdle();
    return gauges;
}

// The window's pixels as the server holds them, without alpha.
std::vector<std::uint32_t> ScreenPixels(const Display& display, xcb_window_t window)
{
    xcb_get_image_reply_t* image = xcb_get_image_reply(display.Connection,
        xcb_get_image(display.Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, Width, Height, ~0u), nullptr);
    if (!image || xcb_get_image_data_length(image) != Width * Height * 4) {
        std::free(image);
        return {};
    }
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    std::vector<std::uint32_t> shown(pixels, pixels + Width * Height);
    for (std::uint32_t& p : shown) p &= 0xffffffu;
    std::free(image);
    return shown;
}

// How many of the window's pixels differ from expected(x, y), and where the first of them is.
struct Mismatch {
    int Count = 0;
    std::string First;
};

template <class Expected>
Mismatch Compare(const std::vector<std::uint32_t>& shown, Expected expected)
{
    Mismatch m;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (shown[static_cast<std::size_t>(y * Width + x)] != expected(x, y) && m.Count++ == 0)
                m.First = std::to_string(x) + "," + std::to_string(y);
    return m;
}

// The program's own window over a plain parent window of the test's, and what the server shows of
// it; the test is skipped where the server will not have either.
class ShmPieceWindowOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        parent_ = PlainParent(display_, why);
        if (!parent_) GTEST_SKIP() << why;
        gauges_ = PlacedOver(parent_, why);
        ASSERT_TRUE(gauges_) << why;
    }
    void TearDown() override
    {
        if (!parent_) return;
        xcb_destroy_window(display_.Connection, parent_);
        xcb_flush(display_.Connection);
    }

    // How the window's pixels differ from expected(x, y); all of them when they cannot be read.
    template <class Expected>
    Mismatch ShownAgainst(Expected expected)
    {
        const std::vector<std::uint32_t> shown = ScreenPixels(display_, parent_);
        if (shown.size() != static_cast<std::size_t>(Width * Height)) return Mismatch{Width * Height, "nothing read"};
        return Compare(shown, expected);
    }

    std::unique_ptr<ShmPieceWindow> gauges_;

private:
    Display display_;
    xcb_window_t parent_ = 0;
};

// Returns once the server has done everything asked before; false when the connection is gone.
bool RoundTrip(const ShmConnection& connection)
{
    std::free(xcb_get_input_focus_reply(connection.Xcb(), xcb_get_input_focus(connection.Xcb()), nullptr));
    return !connection.IsLost();
}

// The marks pixel holds each mark the server was asked for once it has got there, all 24 bits of
// it in place, and the server writes nothing beside it.
TEST(MarksPixmap, TheServerWritesEachMarkAsAsked)
{
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    std::string why;
    const std::unique_ptr<ShmConnection> connection = ShmConnection::Open({}, why);
    if (!connection) GTEST_SKIP() << why;
    if (!connection->SharedPixmaps()) GTEST_SKIP() << "the server has no shared pixmaps";
    const std::unique_ptr<ShmSegment> segment = ShmSegment::Attach(*connection, 3, why);
    ASSERT_TRUE(segment) << why;
    std::uint32_t* pixels = segment->Pixels();
    pixels[0] = pixels[2] = 0x5a5a5a5au;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection->Xcb())).data;
    MarksPixmap marks(*connection, *segment, 1, screen->root, screen->root_depth);
    ASSERT_TRUE(marks.IsMade());

    for (const std::uint32_t mark : {0x000001u, 0x00ff00u, 0xabcdefu, 0xffffffu, 0x800000u}) {
        marks.Ask(mark);
        ASSERT_TRUE(RoundTrip(*connection));
        EXPECT_EQ(marks.Read(), mark) << std::hex << "asked for " << mark;
    }
    EXPECT_EQ(pixels[0], 0x5a5a5a5au);
    EXPECT_EQ(pixels[2], 0x5a5a5a5au);
}

// The server's next event, taken by marks; false when none came in a second.
bool NextEventTo(const ShmConnection& connection, CompletionMarks& marks)
{
    for (int wait = 0; wait < 100; ++wait) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection.Xcb())) {
            const bool taken = marks.Note(*event);
            std::free(event);
            return taken;
        }
        pollfd socket{xcb_get_file_descriptor(connection.Xcb()), POLLIN, 0};
        ::poll(&socket, 1, 10);
    }
    return false;
}

// Each mark is told by the event of the put that carries it, in order, whether the put was done
// or failed, and a mark is never told before its put: past the marks kept apart, later ones wait
// for the newest. An answer to a later request tells them all, and the events read after it do
// not take the last mark back.
TEST(CompletionMarks, EachMarkIsToldOnceItsPutIsDone)
{
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    std::string why;
    const std::unique_ptr<ShmConnection> connection = ShmConnection::Open({}, why);
    if (!connection) GTEST_SKIP() << why;
    const std::unique_ptr<ShmSegment> segment = ShmSegment::Attach(*connection, 4, why);
    ASSERT_TRUE(segment) << why;
    xcb_connection_t* c = connection->Xcb();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    CompletionMarks marks(*connection, *segment, 1, screen->root, screen->root_depth);
    EXPECT_EQ(marks.Last(), 0u);

    // A mark on a put of its own, one on a put to a pixmap of the test's, one on a put to a
    // pixmap already gone (an error comes instead of the completion).
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, 2, 2);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    const auto putTo = [&](xcb_drawable_t drawable) {
        return xcb_shm_put_image(
            c, drawable, gc, 2, 2, 0, 0, 2, 2, 0, 0, screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, segment->Id(), 0)
            .sequence;
    };
    marks.AskAlone(7);
    marks.Carried(8, putTo(pixmap));
    const xcb_pixmap_t gone = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, gone, screen->root, 2, 2);
    xcb_free_pixmap(c, gone);
    marks.Carried(9, putTo(gone));
    xcb_flush(c);
    EXPECT_EQ(marks.Waiting(), 3u);
    for (const std::uint32_t told : {7u, 8u, 9u}) {
        ASSERT_TRUE(NextEventTo(*connection, marks)) << "no news for mark " << told;
        EXPECT_EQ(marks.Last(), told);
    }
    EXPECT_EQ(marks.Waiting(), 0u);

    // More marks on their way than are kept apart.
    constexpr std::uint32_t Many = CompletionMarks::Kept + 4;
    for (std::uint32_t mark = 1; mark <= Many; ++mark) marks.AskAlone(100 + mark);
    xcb_flush(c);
    EXPECT_EQ(marks.Waiting(), CompletionMarks::Kept);
    for (std::uint32_t done = 1; done <= Many; ++done) {
        ASSERT_TRUE(NextEventTo(*connection, marks));
        EXPECT_LE(marks.Last(), 100 + done) << "told before its put was done";
    }
    EXPECT_EQ(marks.Last(), 100 + Many);

    // Told by an answer, the completions still unread.
    marks.AskAlone(300);
    marks.AskAlone(301);
    const xcb_get_input_focus_cookie_t answer = xcb_get_input_focus(c);
    std::free(xcb_get_input_focus_reply(c, answer, nullptr));
    marks.AnsweredAt(answer.sequence);
    EXPECT_EQ(marks.Last(), 301u);
    EXPECT_TRUE(NextEventTo(*connection, marks));
    EXPECT_TRUE(NextEventTo(*connection, marks));
    EXPECT_EQ(marks.Last(), 301u);

    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
}

TEST_F(ShmPieceWindowOnScreen, EveryPieceOfBackToBackFramesReachesTheScreen)
{
    // Each frame draws a band of its own: 12 pieces, 120 000 pixels, near a part of the room, so
    // ten frames go round the whole room unless the server keeps up.
    for (int frame = 0; frame < Frames; ++frame) {
        for (int piece = 0; piece < Width / PieceSide; ++piece) {
            const PixelRect area{piece * PieceSide, frame * PieceSide, PieceSide, PieceSide};
            gauges_->PieceFor(area).Fill(0xff000000u | ColourOf(frame, piece));
        }
        gauges_->Present();
    }
    gauges_->WaitUntilIdle();

    const Mismatch wrong = ShownAgainst([](int x, int y) { return ColourOf(y / PieceSide, x / PieceSide); });
    EXPECT_EQ(wrong.Count, 0) << "pixels not as drawn, the first at " << wrong.First;
}

// Frames larger than the whole room, one after another: each waits within itself for the server
// to read its first parts (a mark it watches in the marks pixel), and every piece shows as drawn.
TEST_F(ShmPieceWindowOnScreen, FramesLargerThanTheRoomReachTheScreen)
{
    // 120 pieces of 100 x 100 a frame: 1.2 million pixels, more than the room's eight parts.
    constexpr int LargeFrames = 3;
    for (int frame = 0; frame < LargeFrames; ++frame) {
        for (int y = 0; y < Height; y += PieceSide)
            for (int x = 0; x < Width; x += PieceSide)
                gauges_->PieceFor(PixelRect{x, y, PieceSide, PieceSide})
                    .Fill(0xff000000u | ColourOf(frame, (y / PieceSide) * (Width / PieceSide) + x / PieceSide));
        gauges_->Present();
    }
    gauges_->WaitUntilIdle();

    const Mismatch wrong = ShownAgainst(
        [](int x, int y) { return ColourOf(LargeFrames - 1, (y / PieceSide) * (Width / PieceSide) + x / PieceSide); });
    EXPECT_EQ(wrong.Count, 0) << "pixels not as drawn, the first at " << wrong.First;
}

// Frames of one large piece each, back to back, nothing read between them: the marks ride on the
// puts' completion events, and the frame that comes round to the first part reads them while it
// waits. No request is sent beside the puts (no answer asked for), and every piece shows.
TEST_F(ShmPieceWindowOnScreen, AWaitForAnEarlierFramesMarkReadsItsEvent)
{
    // Nine frames of 120 000 pixels, a part each: more than the room's eight parts.
    constexpr int Across = 3, Down = 3;
    const auto areaOf = [](int frame) { return PixelRect{(frame % Across) * 400, (frame / Across) * 300, 400, 300}; };
    const std::uint64_t before = gauges_->Requests();
    for (int frame = 0; frame < Across * Down; ++frame) {
        gauges_->PieceFor(areaOf(frame)).Fill(0xff000000u | ColourOf(frame, 0));
        gauges_->Present();
    }
    const std::uint64_t requests = gauges_->Requests() - before;
    gauges_->WaitUntilIdle();

    const Mismatch wrong = ShownAgainst([&](int x, int y) {
        for (int frame = 0; frame < Across * Down; ++frame)
            if (areaOf(frame).Contains(PixelRect{x, y, 1, 1})) return ColourOf(frame, 0);
        return 0u;
    });
    EXPECT_EQ(wrong.Count, 0) << "pixels not as drawn, the first at " << wrong.First;
    EXPECT_EQ(requests, static_cast<std::uint64_t>(Across * Down));
}

// A piece that lists its spans shows them and nothing else of itself, however many rows they
// take, in one clip and one put; a whole piece or a fill after it is not clipped by them.
TEST_F(ShmPieceWindowOnScreen, APieceWithSpansShowsOnlyThem)
{
    // Frame one: a blue square. Frame two: a red piece over it, only a slanted band of it shown,
    // two runs on some rows as a needle's old and new outline give.
    const PixelRect square{100, 50, 200, 150};
    gauges_->PieceFor(square).Fill(0xff0000ffu);
    gauges_->Present();
    std::vector<RowSpan> band;
    for (int y = square.Top; y < square.Bottom(); ++y) {
        const int left = square.Left + (y - square.Top);
        band.push_back(RowSpan{y, left, left + 10});
        if (y % 3 == 0) band.push_back(RowSpan{y, left + 20, left + 25});
    }
    const std::uint64_t before = gauges_->Requests();
    gauges_->PieceFor(square, band).Fill(0xffff0000u);
    gauges_->Present();
    const std::uint64_t piece = gauges_->Requests() - before;
    // Then a whole piece and a fill elsewhere, which no clip may cut.
    gauges_->PieceFor(PixelRect{600, 50, 100, 100}).Fill(0xff00ff00u);
    gauges_->Fill(PixelRect{800, 50, 100, 100}, 0xffffff00u);
    gauges_->Present();
    gauges_->WaitUntilIdle();

    const Mismatch wrong = ShownAgainst([&](int x, int y) {
        const PixelRect pixel{x, y, 1, 1};
        bool inBand = false;
        for (const RowSpan& s : band) inBand = inBand || s.Rect().Contains(pixel);
        return inBand                                         ? 0xff0000u
               : square.Contains(pixel)                       ? 0x0000ffu
               : PixelRect{600, 50, 100, 100}.Contains(pixel) ? 0x00ff00u
               : PixelRect{800, 50, 100, 100}.Contains(pixel) ? 0xffff00u
                                                              : 0u;
    });
    EXPECT_EQ(wrong.Count, 0) << "pixels not as drawn, the first at " << wrong.First;
    // The clip and the put, and the frame's mark (one request) when the server keeps one: not a
    // request a row.
    EXPECT_LE(piece, 3u);
}

// A lone moving gauge: each frame one clipped piece of more than a quarter part, so that each
// asks the ring for a mark, read between frames as the front-end does. A frame costs its clip
// and its put, the mark none, and the bands of every frame show as drawn, the later over the
// earlier.
TEST_F(ShmPieceWindowOnScreen, AFrameOfOneClippedPieceCostsTwoRequestsMarkIncluded)
{
    const PixelRect square{300, 200, 200, 200};
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(Width * Height), 0);
    constexpr int BandFrames = 30;
    const std::uint64_t before = gauges_->Requests();
    for (int frame = 0; frame < BandFrames; ++frame) {
        std::vector<RowSpan> band;
        for (int y = square.Top; y < square.Bottom(); ++y) {
            const int left = square.Left + (y - square.Top + frame * 7) % (square.Width - 12);
            band.push_back(RowSpan{y, left, left + 12});
            for (int x = left; x < left + 12; ++x)
                expected[static_cast<std::size_t>(y * Width + x)] = ColourOf(frame, 0);
        }
        gauges_->PieceFor(square, band).Fill(0xff000000u | ColourOf(frame, 0));
        gauges_->Present();
        pollfd socket{gauges_->EventSocket(), POLLIN, 0};
        if (::poll(&socket, 1, 20) > 0) {
            ASSERT_TRUE(gauges_->HandleEvents());
        }
    }
    const std::uint64_t requests = gauges_->Requests() - before;
    gauges_->WaitUntilIdle();

    const Mismatch wrong =
        ShownAgainst([&](int x, int y) { return expected[static_cast<std::size_t>(y * Width + x)]; });
    EXPECT_EQ(wrong.Count, 0) << "pixels not as drawn, the first at " << wrong.First;
    EXPECT_EQ(requests, 2u * BandFrames);
}

// The clipped pieces of one frame share clip lists, as many moving needles side by side do, and
// still show only their own spans; a piece over an earlier one's area starts a list of its own,
// since its pixels outside its spans would fall on the earlier one's spans.
TEST_F(ShmPieceWindowOnScreen, PiecesOfAFrameShareClipsAndShowOnlyTheirSpans)
{
    // Ten pieces side by side, each a slanted band of two pixels a row; after the second, one
    // that lies half over it and half over the third, its band further down.
    constexpr int Count = 10;
    constexpr int OverAfter = 1;
    constexpr int Top = 100;
    const auto bandOf = [](const PixelRect& area, int from) {
        std::vector<RowSpan> band;
        for (int y = area.Top + from; y < area.Bottom(); ++y) {
            const int left = area.Left + (y - area.Top) % (area.Width - 2);
            band.push_back(RowSpan{y, left, left + 2});
        }
        return band;
    };
    std::vector<std::vector<RowSpan>> bands;
    const PixelRect over{OverAfter * PieceSide + PieceSide / 2, Top, PieceSide, PieceSide};
    const std::uint64_t before = gauges_->Requests();
    int pieces = 0;
    for (int piece = 0; piece < Count; ++piece) {
        const PixelRect area{piece * PieceSide, Top, PieceSide, PieceSide};
        bands.push_back(bandOf(area, 0));
        gauges_->PieceFor(area, bands.back()).Fill(0xff000000u | ColourOf(0, piece));
        ++pieces;
        if (piece == OverAfter) {
            bands.push_back(bandOf(over, PieceSide / 2));
            // Its band in white; the rest of it, meant for nobody, green.
            Picture& drawn = gauges_->PieceFor(over, bands.back());
            drawn.Fill(0xff00ff00u);
            for (const RowSpan& s : bands.back())
                drawn.Fill(0xffffffffu, PixelRect{s.Left - over.Left, s.Y - over.Top, s.Width(), s.Height});
            ++pieces;
        }
    }
    gauges_->Present();
    const std::uint64_t requests = gauges_->Requests() - before;
    gauges_->WaitUntilIdle();

    const Mismatch wrong = ShownAgainst([&](int x, int y) {
        const PixelRect pixel{x, y, 1, 1};
        std::uint32_t expected = 0;
        for (std::size_t b = 0; b < bands.size(); ++b)
            for (const RowSpan& s : bands[b])
                if (s.Rect().Contains(pixel)) {
                    // The band after OverAfter's is the white one; the others are the pieces'.
                    const int band = static_cast<int>(b);
                    expected = band == OverAfter + 1 ? 0xffffffu : ColourOf(0, band <= OverAfter ? band : band - 1);
                }
        return expected;
    });
    EXPECT_EQ(wrong.Count, 0) << "pixels not as drawn, the first at " << wrong.First;
    EXPECT_LT(requests, 2u * static_cast<std::uint64_t>(pieces));
}

}  // namespace
