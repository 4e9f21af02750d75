// Whether the window manager has iconified a window, read from a real X server (the one in
// DISPLAY; skipped without one). The test plays the window manager: it writes WM_STATE on a
// window that is never shown.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "linux/IconicState.h"

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

struct StateCase {
    const char* Name;
    std::vector<std::uint32_t> Words;  // the property's words; none: no property at all
    std::uint8_t Format;
    bool Iconic;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.Name; }

class IconicState : public ::testing::TestWithParam<StateCase> {};

TEST_P(IconicState, IsReadFromWmState)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    std::unique_ptr<xcb_connection_t, Disconnect> owner(xcb_connect(nullptr, nullptr));
    xcb_connection_t* c = owner.get();
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT, 0, nullptr);

    const StateCase& state = GetParam();
    if (!state.Words.empty()) {
        static constexpr char name[] = "WM_STATE";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr), &std::free);
        ASSERT_NE(atom, nullptr);
        // An 8-bit property of the same bytes stands for one written wrongly.
        const auto count = static_cast<std::uint32_t>(state.Words.size() * (state.Format == 32 ? 1 : 4));
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, window, atom->atom, atom->atom, state.Format, count, state.Words.data());
    }
    EXPECT_EQ(WindowIsIconic(c, window), state.Iconic);

    xcb_destroy_window(c, window);
    EXPECT_FALSE(WindowIsIconic(c, window)) << "a window that is gone";
}

INSTANTIATE_TEST_SUITE_P(States, IconicState,
    ::testing::Values(StateCase{"NoWindowManager", {}, 32, false}, StateCase{"Normal", {1, 0}, 32, false},
        StateCase{"Iconic", {3, 0}, 32, true}, StateCase{"Withdrawn", {0, 0}, 32, false},
        StateCase{"IconicInBytes", {3, 0}, 8, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
