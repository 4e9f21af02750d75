#pragma once
// A connection of its own to the X server, for windows whose pixels come from memory shared with
// the server (MIT-SHM): the toolkit's connection and event reader never see its replies and
// events. Only a server that can share memory and keeps its pixels' bytes in this processor's
// order will do.
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

class ShmConnection {
public:
    // A connection to display (empty: $DISPLAY), or null with the reason in why.
    static std::unique_ptr<ShmConnection> Open(const std::string& display, std::string& why);
    ~ShmConnection();
    ShmConnection(const ShmConnection&) = delete;
    ShmConnection& operator=(const ShmConnection&) = delete;

    xcb_connection_t* Xcb() const { return xcb_; }
    // Whether the server can make a pixmap of shared memory (the marks pixel needs one).
    bool SharedPixmaps() const { return sharedPixmaps_; }
    // The type of the event that says a shared-memory put asking for it is done.
    std::uint8_t CompletionEvent() const { return completionEvent_; }
    // Whether the server keeps pixels of depth as one 32-bit word each.
    bool WordPixels(int depth) const;
    bool IsLost() const { return xcb_connection_has_error(xcb_) != 0; }

private:
    ShmConnection() = default;
    xcb_connection_t* xcb_ = nullptr;
    const xcb_setup_t* setup_ = nullptr;
    bool sharedPixmaps_ = false;
    std::uint8_t completionEvent_ = 0;
};
