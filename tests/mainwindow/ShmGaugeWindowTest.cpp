// The gauges' own X window on a real display: pieces handed over frame after frame, with no pause
// between them, all reach the screen as drawn, however the shared room is taken in turn (a frame
// going on where the last ended, waiting for the server, or starting again at the beginning).
// Skipped without an X display.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "linux/ShmGaugeWindow.h"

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

TEST(ShmGaugeWindow, EveryPieceOfBackToBackFramesReachesTheScreen)
{
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    Display display;
    ASSERT_FALSE(xcb_connection_has_error(display.Connection));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display.Connection)).data;
    if (screen->width_in_pixels < Width || screen->height_in_pixels < Height)
        GTEST_SKIP() << "the screen is smaller than " << Width << " x " << Height;

    // A plain window for the gauges' window to sit in, as the main window does.
    const xcb_window_t parent = xcb_generate_id(display.Connection);
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(display.Connection, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, Width, Height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(display.Connection, parent);
    std::free(xcb_get_input_focus_reply(display.Connection, xcb_get_input_focus(display.Connection), nullptr));

    std::string why;
    const std::unique_ptr<ShmGaugeWindow> gauges = ShmGaugeWindow::Connect({}, why);
    ASSERT_TRUE(gauges) << why;
    ASSERT_TRUE(gauges->Place(parent, 0, 0, Width, Height, why)) << why;
    gauges->WaitUntilIdle();

    // Each frame draws a band of its own: 12 pieces, 120 000 pixels, near a part of the room, so
    // ten frames go round the whole room unless the server keeps up.
    for (int frame = 0; frame < Frames; ++frame) {
        for (int piece = 0; piece < Width / PieceSide; ++piece) {
            const PixelRect area{piece * PieceSide, frame * PieceSide, PieceSide, PieceSide};
            gauges->PieceFor(area).Fill(0xff000000u | ColourOf(frame, piece));
        }
        gauges->Present();
    }
    gauges->WaitUntilIdle();

    xcb_get_image_reply_t* image = xcb_get_image_reply(
        display.Connection,
        xcb_get_image(display.Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, parent, 0, 0, Width, Height, ~0u), nullptr);
    ASSERT_NE(image, nullptr);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    ASSERT_EQ(xcb_get_image_data_length(image), Width * Height * 4);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t expected = ColourOf(y / PieceSide, x / PieceSide);
            const std::uint32_t shown = pixels[y * Width + x] & 0xffffffu;
            if (shown != expected && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
        }
    std::free(image);
    xcb_destroy_window(display.Connection, parent);
    xcb_flush(display.Connection);
    EXPECT_EQ(wrong, 0) << "pixels not as drawn, the first at " << first;
}

} // namespace
