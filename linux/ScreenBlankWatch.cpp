/*
 * Tracks the screen saver's state over a private X connection. Connect subscribes, reads the
 * starting state and hands the connection to the new object, whose destructor closes it. From then
 * on the owner waits on EventSocket and calls HandleEvents, which updates the flag that IsBlanked
 * returns.
 */
#include "linux/ScreenBlankWatch.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

std::unique_ptr<ScreenBlankWatch> ScreenBlankWatch::Connect(const std::string& display, std::string& why)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    // xcb_connect returns an object even on failure, and that object must still be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        why = "the X server cannot be reached";
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) {
        xcb_disconnect(connection);
        why = "the X server has no screen saver extension";
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Screens can only be stepped through in order, so display ":0.1" takes one step to reach the
    // second.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    // Subscribing comes before the query, so a change between the two still arrives as an event
    // instead of being missed.
    xcb_screensaver_select_input(connection, root, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    bool blanked = false;
    // Already blanked when the program starts (started from a terminal while the screen is off).
    if (xcb_screensaver_query_info_reply_t* info =
            xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr)) {
        blanked = info->state == XCB_SCREENSAVER_STATE_ON;
        std::free(info);
    }
    xcb_flush(connection);
    return std::unique_ptr<ScreenBlankWatch>(new ScreenBlankWatch(connection, extension->first_event, blanked));
}

ScreenBlankWatch::ScreenBlankWatch(xcb_connection_t* connection, int firstEvent, bool blanked)
    : connection_(connection), firstEvent_(firstEvent), blanked_(blanked)
{
}

ScreenBlankWatch::~ScreenBlankWatch() { xcb_disconnect(connection_); }

int ScreenBlankWatch::EventSocket() const { return xcb_get_file_descriptor(connection_); }

bool ScreenBlankWatch::HandleEvents()
{
    // Takes every waiting event, since several may lie behind one wake-up of the socket.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit marks events sent by another client; masking it leaves the type, which is
        // counted from the extension's first event number.
        if ((event->response_type & 0x7f) == firstEvent_ + XCB_SCREENSAVER_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_screensaver_notify_event_t*>(event);
            // A cycling saver is blanked too; a disabled one can blank nothing.
            blanked_ = notify->state == XCB_SCREENSAVER_STATE_ON || notify->state == XCB_SCREENSAVER_STATE_CYCLE;
        }
        std::free(event);
    }
    // The poll returns null both when nothing is waiting and when the connection is lost, so the
    // two are told apart here.
    if (xcb_connection_has_error(connection_)) {
        blanked_ = false;
        return false;
    }
    return true;
}
