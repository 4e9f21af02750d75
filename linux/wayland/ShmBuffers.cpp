/*
 * Makes shared-memory pixel buffers for a Wayland window and hands them out so that one the
 * compositor holds is not drawn into. A frame calls Free, draws the areas in Lacks, attaches the
 * buffer and calls Taken, which marks it busy until the compositor's release event. Changed adds
 * each area to every buffer's own list, so each is caught up separately. A new size or opacity
 * empties the set, and buffers still busy wait in retired_ until they are released.
 */
#include "linux/wayland/ShmBuffers.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height, bool opaque) : opaque_(opaque)
{
    if (width <= 0 || height <= 0) throw std::runtime_error("a window buffer needs a size");
    // Four bytes a pixel and no padding between rows: 100 by 50 gives a stride of 400 and 20000
    // bytes.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    bytes_ = stride * static_cast<std::size_t>(height);
    const int fd = memfd_create("sorvane-window", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) throw std::runtime_error(Failure("no memory for the window's pixels (memfd_create)"));
    if (ftruncate(fd, static_cast<off_t>(bytes_)) != 0) {
        // The text is built before close, which may overwrite errno. The descriptor is closed by
        // hand because a throwing constructor runs no destructor.
        const std::string why = Failure("no memory for the window's pixels (ftruncate)");
        close(fd);
        throw std::runtime_error(why);
    }
    // Its size is fixed from now on, so the compositor need not fear it shrinking under its reads.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    memory_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory_ == MAP_FAILED) {
        memory_ = nullptr;
        const std::string why = Failure("no memory for the window's pixels (mmap)");
        close(fd);
        throw std::runtime_error(why);
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
        opaque ? WL_SHM_FORMAT_XRGB8888 : WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory; neither the pool nor the descriptor is needed again.
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener = {
        [](void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; },
    };
    // The listener gets this object's address, so the object must not move while buffer_ lives;
    // the set's unique_ptr keeps it in place when the vector grows.
    wl_buffer_add_listener(buffer_, &listener, this);
    pixels_ = Picture::View(static_cast<std::uint32_t*>(memory_), width, height, width);
}

ShmBuffer::~ShmBuffer()
{
    if (buffer_) wl_buffer_destroy(buffer_);
    if (memory_) munmap(memory_, bytes_);
}

void ShmBufferSet::Resize(int width, int height)
{
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    RetireAll();
}

void ShmBufferSet::SetOpaque(bool opaque)
{
    if (opaque == opaque_) return;
    opaque_ = opaque;
    RetireAll();
}

void ShmBufferSet::RetireAll()
{
    for (Entry& entry : buffers_) {
        // Moving leaves a null Buffer in the entry, which the clear below removes; idle buffers
        // are destroyed there.
        if (entry.Buffer->Busy()) retired_.push_back(std::move(entry.Buffer));
    }
    buffers_.clear();
    DropReleasedRetired();
}

void ShmBufferSet::Changed(const PixelRect& area)
{
    const PixelRect clipped = area.Intersected(PixelRect{0, 0, width_, height_});
    for (Entry& entry : buffers_) entry.Lacks.Add(clipped);
}

ShmBufferSet::Ready ShmBufferSet::Free()
{
    DropReleasedRetired();
    for (Entry& entry : buffers_) {
        // Nothing is marked busy here: until Taken, a second call returns the same buffer.
        if (!entry.Buffer->Busy()) return {entry.Buffer.get(), &entry.Lacks};
    }
    if (buffers_.size() >= MostBuffers || width_ <= 0 || height_ <= 0) return {};
    Entry& fresh = buffers_.emplace_back();
    fresh.Buffer = std::make_unique<ShmBuffer>(shm_, width_, height_, opaque_);
    fresh.Lacks.Add(PixelRect{0, 0, width_, height_});
    return {fresh.Buffer.get(), &fresh.Lacks};
}

void ShmBufferSet::Taken(ShmBuffer& buffer)
{
    for (Entry& entry : buffers_) {
        if (entry.Buffer.get() == &buffer) entry.Lacks.Clear();
    }
    buffer.Attached();
}

void ShmBufferSet::DropReleasedRetired()
{
    std::erase_if(retired_, [](const std::unique_ptr<ShmBuffer>& buffer) { return !buffer->Busy(); });
}
