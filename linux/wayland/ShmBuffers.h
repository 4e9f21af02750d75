#pragma once
// The window's pixels as the compositor takes them: shared-memory buffers (a memfd each, through
// wl_shm_pool), premultiplied ARGB8888, which is the compositor's Picture layout, or XRGB8888 for
// a window that is fully opaque, which the compositor copies rather than blends. A buffer the
// compositor holds is never drawn into: a frame takes one it released, or a new one, and brings
// it up to date with what changed since it was last shown.
#include <cstdint>
#include <memory>
#include <vector>

#include "compositor/ChangedRects.h"
#include "compositor/Picture.h"

struct wl_buffer;
struct wl_shm;

class ShmBuffer {
public:
    // Throws std::runtime_error when the memory or the buffer cannot be made.
    ShmBuffer(wl_shm* shm, int width, int height, bool opaque = false);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    Picture& Pixels() { return pixels_; }
    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    bool Opaque() const { return opaque_; }
    // Attached and committed, not yet released by the compositor.
    bool Busy() const { return busy_; }
    void Attached() { busy_ = true; }

private:
    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    std::size_t bytes_ = 0;
    Picture pixels_;
    bool opaque_ = false;
    bool busy_ = false;
};

// The buffers of the window's size, each with what the window changed since it last held the
// window's pixels.
class ShmBufferSet {
public:
    // A frame never needs more: one on screen, one the compositor has not released yet, one to draw.
    static constexpr std::size_t MostBuffers = 3;
    // Room for what a buffer lacks: a frame of 64 gauges changes a few thousand row spans, and a
    // buffer may miss two frames. Past it the last rectangle grows to take in the rest.
    static constexpr std::size_t LackRoom = 16 * 1024;

    explicit ShmBufferSet(wl_shm* shm) : shm_(shm) {}

    // Buffers of another size from now on; the old ones go once the compositor released them.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether the window is fully opaque: buffers that ignore their alpha from now on, the others
    // going as for a new size.
    void SetOpaque(bool opaque);
    // The window's pixels in area changed: every buffer must take them before it is shown again.
    void Changed(const PixelRect& area);
    // A buffer to show, with the areas it lacks (whole for a new one); null while every one
    // is held and no more may be made. The areas are cleared by Taken.
    struct Ready {
        ShmBuffer* Buffer = nullptr;
        const ChangedRects* Lacks = nullptr;
    };
    Ready Free();
    // The buffer was brought up to date and attached.
    void Taken(ShmBuffer& buffer);
    std::size_t Count() const { return buffers_.size(); }

private:
    struct Entry {
        std::unique_ptr<ShmBuffer> Buffer;
        ChangedRects Lacks{LackRoom};
    };
    void RetireAll();
    void DropReleasedRetired();

    wl_shm* shm_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    std::vector<Entry> buffers_;
    // Buffers of an earlier size the compositor still holds.
    std::vector<std::unique_ptr<ShmBuffer>> retired_;
};
