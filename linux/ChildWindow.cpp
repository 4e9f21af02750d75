/*
 * Keeps one X child window in step with the position and visibility asked for. Place makes the
 * window on first use or for another parent, and otherwise only moves and resizes it. SetShown
 * records the wish even with no window, and Place applies it to the next one made. Server events
 * enter through Note as flags, which IsCovered reads and TakeExposure reads and clears. A zero
 * window_ means there is no window.
 */
#include "linux/ChildWindow.h"

#include <cstdlib>

#include "linux/ShmConnection.h"

bool ChildWindow::Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why)
{
    xcb_connection_t* c = connection_.Xcb();
    isNew_ = false;
    // Destroy zeroes window_, so a changed parent falls through to creation below. Before the
    // first window it returns at once.
    if (parent != parent_) Destroy();
    if (window_) {
        // The server reads these in the order of the mask bits: x, y, width, height. A left of -5
        // travels as 4294967291, whose low 16 bits are -5 again.
        const std::uint32_t box[] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
            static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_configure_window(c, window_,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, box);
        return true;
    }
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr);
    if (!geometry) {
        why = "the main window is not known to the X server";
        return false;
    }
    const int depth = geometry->depth;
    std::free(geometry);
    if (!connection_.WordPixels(depth)) {
        why = "the main window's pixels are not 32-bit words";
        return false;
    }
    depth_ = depth;
    window_ = xcb_generate_id(c);
    covered_ = false;
    // Visibility says when the window is wholly covered (another window, a screen locker), so
    // that nothing is drawn for nobody.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_VISIBILITY_CHANGE};
    // The checked form waits for the server's verdict, so a refusal is known before the graphics
    // contexts are made on the window.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, window_, parent, static_cast<std::int16_t>(left),
               static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
               XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values));
    if (error) {
        std::free(error);
        // Back to the no-window state, so that the next Place tries again and Destroy does
        // nothing.
        window_ = 0;
        why = "the X server refused the gauge window";
        return false;
    }
    parent_ = parent;
    const std::uint32_t noExposures = 0;
    clippedGc_ = xcb_generate_id(c);
    xcb_create_gc(c, clippedGc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    wholeGc_ = xcb_generate_id(c);
    xcb_create_gc(c, wholeGc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // X creates windows unmapped, so an earlier SetShown(true) or the default takes effect here.
    if (shown_) xcb_map_window(c, window_);
    isNew_ = true;
    return true;
}

void ChildWindow::SetShown(bool shown)
{
    if (shown == shown_) return;
    shown_ = shown;
    if (!window_) return;
    if (shown)
        xcb_map_window(connection_.Xcb(), window_);
    else
        xcb_unmap_window(connection_.Xcb(), window_);
}

void ChildWindow::Destroy()
{
    if (!window_) return;
    xcb_connection_t* c = connection_.Xcb();
    xcb_free_gc(c, clippedGc_);
    xcb_free_gc(c, wholeGc_);
    xcb_destroy_window(c, window_);
    window_ = 0;
    clippedGc_ = 0;
    wholeGc_ = 0;
    parent_ = 0;
}

void ChildWindow::Note(const xcb_generic_event_t& event)
{
    // The top bit only marks events sent by another client with SendEvent; without the mask those
    // would not match the type.
    const int type = event.response_type & 0x7f;
    if (type == XCB_EXPOSE && reinterpret_cast<const xcb_expose_event_t&>(event).window == window_) exposed_ = true;
    const auto& visibility = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
    if (type == XCB_VISIBILITY_NOTIFY && visibility.window == window_)
        covered_ = visibility.state == XCB_VISIBILITY_FULLY_OBSCURED;
}

bool ChildWindow::TakeExposure()
{
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}
