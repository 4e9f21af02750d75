#pragma once
// The gauge area as an X window of its own inside the main window, whose pixels live in memory
// shared with the X server: a frame hands the server the rectangles that changed and nothing
// else, with no copy on either side and no round trip. The window selects no pointer or key
// events, so those fall through to the main window as if it were not there.
//
// It speaks to the server on a connection of its own, so that the toolkit's connection and event
// reader never see its replies and events; the front-end watches EventSocket() and calls
// HandleEvents() when it is readable.
#include <cstdint>
#include <memory>
#include <string>

#include "compositor/ChangedRects.h"

class ShmGaugeWindow {
public:
    // A connection to display (empty: $DISPLAY) and the server's shared-memory extension, or
    // null with the reason in why when either is missing or the server's pixels are not 32-bit
    // little-endian words (the toolkit's own painting is the way then).
    static std::unique_ptr<ShmGaugeWindow> Connect(const std::string& display, std::string& why);
    ~ShmGaugeWindow();
    ShmGaugeWindow(const ShmGaugeWindow&) = delete;
    ShmGaugeWindow& operator=(const ShmGaugeWindow&) = delete;

    // The window at (left, top) inside parent, width x height, shown. A new parent (the toolkit
    // made its window again) gets a new window; a new size new pixels, all black. Returns false,
    // with the reason in why, when the server refuses (the caller falls back to its own painting).
    bool Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why);
    // The window hidden or shown with its parent's contents.
    void SetShown(bool shown);

    // The pixels, premultiplied 0xAARRGGBB, Width() x Height(), rows Stride() pixels apart;
    // null before the first Place.
    //
    // A frame writes them while the server may still be reading the last frame's rectangles, and
    // that is harmless: every pixel written is handed over again at the end of the frame, so the
    // server at worst shows a part of the new frame a moment early, never a stale one at the end.
    // Not waiting for the server saves a wake-up and a round trip a frame.
    std::uint32_t* Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return width_; }

    // Returns once the server has read everything handed to it (before the pixels go away).
    void WaitUntilIdle();
    // Hands the server these rectangles of the pixels; returns at once.
    void Present(const ChangedRects& changed);

    // The socket to watch for the server's events, and what to do when it is readable: puts back
    // what the server lost (an exposed part). False once the connection is gone (stop watching;
    // nothing is drawn after that).
    int EventSocket() const;
    bool HandleEvents();

    // How many rectangles went to the server since the window was made, for tests.
    long long RectanglesSent() const { return rectanglesSent_; }
    std::uint32_t Window() const { return window_; }

private:
    struct Connection;
    explicit ShmGaugeWindow(std::unique_ptr<Connection> connection);
    void Handle(void* event);
    void Put(int left, int top, int width, int height);
    void ReleasePixels();
    void DestroyWindow();

    std::unique_ptr<Connection> connection_;
    std::uint32_t parent_ = 0;
    std::uint32_t window_ = 0;
    std::uint32_t gc_ = 0;
    std::uint32_t segment_ = 0;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 24;
    bool shown_ = true;
    // Rectangles went to the server since it last said it had read everything.
    bool unsettled_ = false;
    long long rectanglesSent_ = 0;
};
