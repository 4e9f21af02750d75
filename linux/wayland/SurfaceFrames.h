#pragma once
// A surface's buffers handed over and the frame callbacks that pace them: one per shown buffer,
// the compositor's word that it is ready for the next. Layer surfaces and popups share it.
#include <functional>

#include "compositor/ChangedRects.h"

struct wl_callback;
struct wl_surface;
class ShmBuffer;

class SurfaceFrames {
public:
    // done: the compositor is ready for the next buffer.
    explicit SurfaceFrames(std::function<void()> done) : done_(std::move(done)) {}
    ~SurfaceFrames() { Drop(); }
    SurfaceFrames(const SurfaceFrames&) = delete;
    SurfaceFrames& operator=(const SurfaceFrames&) = delete;

    bool Pending() const { return frame_ != nullptr; }
    // Attaches the buffer, damages the rectangles (buffer pixels) and commits, with a frame
    // callback asked for in place of any earlier one.
    void Show(wl_surface* surface, ShmBuffer& buffer, const ChangedRects& damage);
    // The callback asked for, if any, is forgotten: it will not be told.
    void Drop();

private:
    static void OnDone(void* data, wl_callback* callback, unsigned time);

    std::function<void()> done_;
    wl_callback* frame_ = nullptr;
};
