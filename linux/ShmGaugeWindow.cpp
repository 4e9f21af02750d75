#include "linux/ShmGaugeWindow.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

struct ShmGaugeWindow::Connection {
    xcb_connection_t* xcb = nullptr;
    const xcb_setup_t* setup = nullptr;

    ~Connection()
    {
        if (xcb) xcb_disconnect(xcb);
    }
};

namespace {

// Whether the server keeps pixels of depth as one 32-bit word each.
bool WordPixels(const xcb_setup_t* setup, int depth)
{
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    const int count = xcb_setup_pixmap_formats_length(setup);
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) return formats[i].bits_per_pixel == 32;
    return false;
}

template <class Reply>
struct FreeLater {
    Reply* reply;
    ~FreeLater() { std::free(reply); }
};

}  // namespace

std::unique_ptr<ShmGaugeWindow> ShmGaugeWindow::Connect(const std::string& display, std::string& why)
{
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(connection->xcb)) {
        why = "the X display cannot be opened";
        return nullptr;
    }
    xcb_connection_t* c = connection->xcb;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) {
        why = "the X server does not share memory with its clients (no MIT-SHM)";
        return nullptr;
    }
    FreeLater<xcb_shm_query_version_reply_t> version{xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr)};
    if (!version.reply) {
        why = "the X server's MIT-SHM does not answer";
        return nullptr;
    }
    connection->setup = xcb_get_setup(c);
    if (connection->setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        why = "the X server keeps its pixels' bytes in the other order";
        return nullptr;
    }
    return std::unique_ptr<ShmGaugeWindow>(new ShmGaugeWindow(std::move(connection)));
}

ShmGaugeWindow::ShmGaugeWindow(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

ShmGaugeWindow::~ShmGaugeWindow()
{
    WaitUntilIdle();
    ReleasePixels();
    DestroyWindow();
    xcb_flush(connection_->xcb);
}

bool ShmGaugeWindow::Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why)
{
    xcb_connection_t* c = connection_->xcb;
    if (xcb_connection_has_error(c)) {
        why = "the connection to the X server is gone";
        return false;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (parent != parent_) DestroyWindow();
    if (!window_) {
        FreeLater<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr)};
        if (!geometry.reply) {
            why = "the main window is not known to the X server";
            return false;
        }
        if (!WordPixels(connection_->setup, geometry.reply->depth)) {
            why = "the main window's pixels are not 32-bit words";
            return false;
        }
        depth_ = geometry.reply->depth;
        window_ = xcb_generate_id(c);
        // No background: the server leaves what was there until the gauges are put back.
        const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, window_, parent, static_cast<std::int16_t>(left),
                                         static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width),
                                         static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                                         XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values));
        if (error) {
            std::free(error);
            window_ = 0;
            why = "the X server refused the gauge window";
            return false;
        }
        parent_ = parent;
        gc_ = xcb_generate_id(c);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(c, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        if (shown_) xcb_map_window(c, window_);
    } else {
        const std::uint32_t box[] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                     static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_configure_window(c, window_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             box);
    }
    if (width != width_ || height != height_ || !pixels_) {
        WaitUntilIdle();
        ReleasePixels();
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            why = "no shared memory for the gauge window";
            return false;
        }
        void* memory = shmat(id, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            why = "the gauge window's shared memory cannot be mapped";
            return false;
        }
        segment_ = xcb_generate_id(c);
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_shm_attach_checked(c, segment_, static_cast<std::uint32_t>(id), 0));
        // Marked for removal now that both sides hold it: it goes when the last of them lets go,
        // however this program ends.
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            shmdt(memory);
            segment_ = 0;
            why = "the X server cannot reach this program's shared memory (a remote display?)";
            return false;
        }
        pixels_ = static_cast<std::uint32_t*>(memory);
        width_ = width;
        height_ = height;
        std::fill_n(pixels_, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xff000000u);
    }
    xcb_flush(c);
    return true;
}

void ShmGaugeWindow::SetShown(bool shown)
{
    if (shown == shown_) return;
    shown_ = shown;
    if (!window_) return;
    if (shown)
        xcb_map_window(connection_->xcb, window_);
    else
        xcb_unmap_window(connection_->xcb, window_);
    xcb_flush(connection_->xcb);
}

void ShmGaugeWindow::WaitUntilIdle()
{
    if (!unsettled_) return;
    // The server answers in order: once it answers this, it has read every picture before it.
    xcb_connection_t* c = connection_->xcb;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    unsettled_ = false;
}

void ShmGaugeWindow::Put(int left, int top, int width, int height)
{
    const int right = std::min(left + width, width_);
    const int bottom = std::min(top + height, height_);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top) return;
    xcb_shm_put_image(connection_->xcb, window_, gc_, static_cast<std::uint16_t>(width_),
                      static_cast<std::uint16_t>(height_), static_cast<std::uint16_t>(left),
                      static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(right - left),
                      static_cast<std::uint16_t>(bottom - top), static_cast<std::int16_t>(left),
                      static_cast<std::int16_t>(top), static_cast<std::uint8_t>(depth_), XCB_IMAGE_FORMAT_Z_PIXMAP,
                      0, segment_, 0);
    unsettled_ = true;
    ++rectanglesSent_;
}

void ShmGaugeWindow::Present(const ChangedRects& changed)
{
    if (!window_ || !pixels_ || changed.IsEmpty()) return;
    for (const PixelRect& r : changed) Put(r.left, r.top, r.width, r.height);
    xcb_flush(connection_->xcb);
}

int ShmGaugeWindow::EventSocket() const
{
    return xcb_get_file_descriptor(connection_->xcb);
}

bool ShmGaugeWindow::HandleEvents()
{
    xcb_connection_t* c = connection_->xcb;
    bool put = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        put = put || (event->response_type & 0x7f) == XCB_EXPOSE;
        Handle(event);
        std::free(event);
    }
    if (put) xcb_flush(c);
    return !xcb_connection_has_error(c);
}

void ShmGaugeWindow::Handle(void* generic)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(generic);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_EXPOSE) {
        const auto* expose = static_cast<const xcb_expose_event_t*>(generic);
        if (expose->window == window_ && pixels_) Put(expose->x, expose->y, expose->width, expose->height);
    }
    // Errors (type 0) come only from a window the toolkit destroyed under ours, which is made
    // again at the next Place; nothing else is asked of the server that could fail.
}

void ShmGaugeWindow::ReleasePixels()
{
    if (!pixels_) return;
    xcb_shm_detach(connection_->xcb, segment_);
    xcb_flush(connection_->xcb);
    shmdt(pixels_);
    pixels_ = nullptr;
    segment_ = 0;
    width_ = height_ = 0;
}

void ShmGaugeWindow::DestroyWindow()
{
    if (!window_) return;
    xcb_free_gc(connection_->xcb, gc_);
    xcb_destroy_window(connection_->xcb, window_);
    window_ = 0;
    gc_ = 0;
    parent_ = 0;
}
