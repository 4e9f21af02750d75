#pragma once
// Whether the X server has blanked the screen (its screen saver, which display power saving
// follows), told by the server's screen saver notifications on a connection of its own, so
// that a gadget nobody can see draws nothing. A locker that puts its own window over the screen
// needs none of this: the gauges' window then counts as covered.
#include <memory>
#include <string>

struct xcb_connection_t;

class ScreenBlankWatch {
public:
    // Connects to display (empty: $DISPLAY) and asks for the notifications. Null with why set
    // when the server cannot be reached or has no screen saver extension.
    static std::unique_ptr<ScreenBlankWatch> Connect(const std::string& display, std::string& why);
    ~ScreenBlankWatch();
    ScreenBlankWatch(const ScreenBlankWatch&) = delete;
    ScreenBlankWatch& operator=(const ScreenBlankWatch&) = delete;

    // Readable when the server has told something; then call HandleEvents.
    int EventSocket() const;
    // Reads what the server sent. False once the connection is lost (nothing more will come; the
    // screen then counts as not blanked).
    bool HandleEvents();
    bool IsBlanked() const { return blanked_; }

private:
    ScreenBlankWatch(xcb_connection_t* connection, int firstEvent, bool blanked);

    xcb_connection_t* connection_;
    int firstEvent_;
    bool blanked_;
};
