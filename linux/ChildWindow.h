#pragma once
// An X window of this program's own inside the toolkit's window, drawn only by the server's
// copies of shared memory: no background (the server leaves what was there until it is drawn),
// and only exposures and visibility changes selected, so the pointer and keys fall through to the
// toolkit's window as if it were not there. It has two graphics contexts: one that takes clip
// lists, and one never clipped, for whole pieces and fills.
#include <xcb/xcb.h>

#include <cstdint>
#include <string>

class ShmConnection;

class ChildWindow {
public:
    explicit ChildWindow(ShmConnection& connection) : connection_(connection) {}
    ~ChildWindow() { Destroy(); }
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    // The window at (left, top) inside parent, width x height; a new parent gets a new window.
    // False, with the reason in why, when the server refuses.
    bool Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why);
    void SetShown(bool shown);
    void Destroy();

    // 0 before the first Place, or when the server refused it.
    xcb_window_t Id() const { return window_; }
    int Depth() const { return depth_; }
    // Whether the window was made anew by the last Place.
    bool IsNew() const { return isNew_; }
    xcb_gcontext_t ClippedGc() const { return clippedGc_; }
    xcb_gcontext_t WholeGc() const { return wholeGc_; }

    // Takes the server's news of the window from event; anything else is left alone.
    void Note(const xcb_generic_event_t& event);
    // Whether the server lost some of the window's pixels since last asked.
    bool TakeExposure();
    // Whether the server last said the window is wholly covered.
    bool IsCovered() const { return covered_; }

private:
    ShmConnection& connection_;
    std::uint32_t parent_ = 0;
    xcb_window_t window_ = 0;
    xcb_gcontext_t clippedGc_ = 0;
    xcb_gcontext_t wholeGc_ = 0;
    int depth_ = 24;
    bool isNew_ = false;
    bool shown_ = true;
    bool exposed_ = false;
    bool covered_ = false;
};
