// A window's place read from a real X server (the one in DISPLAY; skipped without one) and a
// request to move it. The windows are never mapped, so nothing shows and no window manager
// takes part: a window inside another stands for one inside a window manager's frame.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "linux/WindowPlace.h"

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

class WindowPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display";
        connection_.reset(xcb_connect(nullptr, nullptr));
        ASSERT_EQ(xcb_connection_has_error(connection_.get()), 0);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    }

    xcb_window_t NewWindow(xcb_window_t parent, int left, int top)
    {
        const xcb_window_t window = xcb_generate_id(connection_.get());
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window, parent, static_cast<std::int16_t>(left),
            static_cast<std::int16_t>(top), 40, 30, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        return window;
    }

    // Where the server has the window's corner in its parent, after every request before.
    std::pair<int, int> OwnOffset(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_.get(), xcb_get_geometry(connection_.get(), window), nullptr),
            &std::free);
        if (!geometry) return {-1, -1};
        return {geometry->x, geometry->y};
    }

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t root_ = 0;
};

TEST_F(WindowPlace, IsTheCornerOnTheScreenThroughAFrame)
{
    const xcb_window_t frame = NewWindow(root_, 300, 200);
    const xcb_window_t window = NewWindow(frame, 2, 18);
    const std::optional<ScreenPlace> place = WindowPlaceOnScreen(connection_.get(), window);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->Left, 302);
    EXPECT_EQ(place->Top, 218);
}

TEST_F(WindowPlace, ARequestMovesTheWindowAnywhereAbove)
{
    const xcb_window_t frame = NewWindow(root_, 300, 200);
    const xcb_window_t window = NewWindow(frame, 2, 18);
    // Left of and above the screen's corner as well: the words carry the sign.
    for (const ScreenPlace wanted : {ScreenPlace{845, 345}, ScreenPlace{-20, -7}}) {
        RequestWindowPlace(connection_.get(), frame, wanted);
        EXPECT_EQ(OwnOffset(frame), std::make_pair(wanted.Left, wanted.Top));
        const std::optional<ScreenPlace> place = WindowPlaceOnScreen(connection_.get(), window);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->Left, wanted.Left + 2);
        EXPECT_EQ(place->Top, wanted.Top + 18);
    }
}

TEST_F(WindowPlace, AWindowThatIsGoneHasNone)
{
    const xcb_window_t window = NewWindow(root_, 10, 10);
    xcb_destroy_window(connection_.get(), window);
    EXPECT_FALSE(WindowPlaceOnScreen(connection_.get(), window).has_value());
    // The connection goes on working.
    EXPECT_TRUE(WindowPlaceOnScreen(connection_.get(), NewWindow(root_, 1, 2)).has_value());
}

}  // namespace
