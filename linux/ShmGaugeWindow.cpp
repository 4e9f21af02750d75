#include "linux/ShmGaugeWindow.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

struct ShmGaugeWindow::Connection {
    xcb_connection_t* Xcb = nullptr;
    const xcb_setup_t* Setup = nullptr;
    bool SharedPixmaps = false;

    ~Connection()
    {
        if (Xcb) xcb_disconnect(Xcb);
    }
};

namespace {

// Parts of half a megabyte each at the designed scale: the largest piece is a whole cell
// (230 x 170), and a frame of 64 moving needles with their usage numbers is up to 750 000
// pixels, under six parts. At a larger scale a part holds at least a whole cell.
constexpr std::size_t DesignedPartPixels = 128 * 1024;
// The marks are written past the room, into the pixel at its end.
constexpr std::size_t SegmentBytes(std::size_t roomPixels) { return (roomPixels + 16) * 4; }
// Marks count round in the 24 bits a pixel of any depth keeps.
constexpr std::uint32_t MarkMask = 0xffffff;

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
    Reply* Owned;
    ~FreeLater() { std::free(Owned); }
};

}  // namespace

std::unique_ptr<ShmGaugeWindow> ShmGaugeWindow::Connect(const std::string& display, std::string& why,
                                                       std::size_t largestPiece)
{
    auto connection = std::make_unique<Connection>();
    connection->Xcb = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(connection->Xcb)) {
        why = "the X display cannot be opened";
        return nullptr;
    }
    xcb_connection_t* c = connection->Xcb;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) {
        why = "the X server does not share memory with its clients (no MIT-SHM)";
        return nullptr;
    }
    FreeLater<xcb_shm_query_version_reply_t> version{xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr)};
    if (!version.Owned) {
        why = "the X server's MIT-SHM does not answer";
        return nullptr;
    }
    connection->SharedPixmaps = version.Owned->shared_pixmaps != 0;
    connection->Setup = xcb_get_setup(c);
    if (connection->Setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        why = "the X server keeps its pixels' bytes in the other order";
        return nullptr;
    }
    return std::unique_ptr<ShmGaugeWindow>(
        new ShmGaugeWindow(std::move(connection), std::max(DesignedPartPixels, largestPiece)));
}

ShmGaugeWindow::ShmGaugeWindow(std::unique_ptr<Connection> connection, std::size_t partPixels)
    : connection_(std::move(connection)), partPixels_(partPixels), roomPixels_(Parts * partPixels)
{
    // A frame of 64 moving needles is a few hundred pieces; room for them all, made once.
    pieces_.reserve(1024);
    // And their spans: a moving gauge's are a hundred at most at the designed scale, a few
    // hundred at a large one. More than the room holds are put in more than one go.
    clips_.reserve(8 * 1024);
}

ShmGaugeWindow::~ShmGaugeWindow()
{
    xcb_connection_t* c = connection_->Xcb;
    WaitUntilIdle();
    DestroyWindow();
    DropMarker();
    if (room_) {
        xcb_shm_detach(c, segment_);
        shmdt(room_);
    }
    for (unsigned int request : partRead_)
        if (request) xcb_discard_reply(c, request);
    xcb_flush(c);
}

bool ShmGaugeWindow::MakeRoom(std::string& why)
{
    xcb_connection_t* c = connection_->Xcb;
    const int id = shmget(IPC_PRIVATE, SegmentBytes(roomPixels_), IPC_CREAT | 0600);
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
    room_ = static_cast<std::uint32_t*>(memory);
    return true;
}

bool ShmGaugeWindow::Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why)
{
    xcb_connection_t* c = connection_->Xcb;
    if (xcb_connection_has_error(c)) {
        why = "the connection to the X server is gone";
        return false;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!room_ && !MakeRoom(why)) return false;
    if (parent != parent_) DestroyWindow();
    if (!window_) {
        FreeLater<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr)};
        if (!geometry.Owned) {
            why = "the main window is not known to the X server";
            return false;
        }
        if (!WordPixels(connection_->Setup, geometry.Owned->depth)) {
            why = "the main window's pixels are not 32-bit words";
            return false;
        }
        depth_ = geometry.Owned->depth;
        window_ = xcb_generate_id(c);
        covered_ = false;
        // No background: the server leaves what was there until the gauges are drawn.
        // Visibility says when the window is wholly covered (another window, a screen locker), so
        // that nothing is drawn for nobody.
        const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE,
                                        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_VISIBILITY_CHANGE};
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
        if (!marker_) MakeMarker();
    } else {
        const std::uint32_t box[] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                     static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_configure_window(c, window_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             box);
    }
    width_ = width;
    height_ = height;
    xcb_flush(c);
    return true;
}

void ShmGaugeWindow::SetShown(bool shown)
{
    if (shown == shown_) return;
    shown_ = shown;
    if (!window_) return;
    if (shown)
        xcb_map_window(connection_->Xcb, window_);
    else
        xcb_unmap_window(connection_->Xcb, window_);
    xcb_flush(connection_->Xcb);
}

Picture& ShmGaugeWindow::PieceFor(const PixelRect& area, std::span<const RowSpan> shown)
{
    const std::size_t size = static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height);
    if (!room_ || area.IsEmpty() || size > partPixels_ || shown.size() > clips_.capacity())
        throw std::length_error("no room for a piece of " + std::to_string(area.Width) + " x " +
                                std::to_string(area.Height) + " pixels in " + std::to_string(shown.size()) +
                                " spans");
    if (clips_.size() + shown.size() > clips_.capacity()) PutPieces();
    if (frameStart_) {
        frameStart_ = false;
        // The server has read every piece so far: the frame starts again at the room's beginning,
        // whose pages are mapped and warm, however few pieces a frame has.
        if (lastFrameMark_ && Reached(lastFrameMark_)) {
            part_ = 0;
            used_ = 0;
            for (std::uint32_t& mark : partMark_)
                mark = 0;
            lastFrameMark_ = 0;
        }
    }
    if (used_ + size > partPixels_) NextPart();
    const std::size_t offset = static_cast<std::size_t>(part_) * partPixels_ + used_;
    used_ += size;
    pieces_.push_back(Piece{area, offset, clips_.size(), shown.size()});
    for (const RowSpan& span : shown)
        clips_.push_back(ClipRect{static_cast<std::int16_t>(span.Left), static_cast<std::int16_t>(span.Y),
                                  static_cast<std::uint16_t>(span.Width()), static_cast<std::uint16_t>(span.Height)});
    piece_ = Picture::View(room_ + offset, area.Width, area.Height, area.Width);
    return piece_;
}

void ShmGaugeWindow::Fill(const PixelRect& area, std::uint32_t colour)
{
    if (!window_) return;
    // After the pieces drawn before it, as they would have been drawn on a picture.
    PutPieces();
    xcb_connection_t* c = connection_->Xcb;
    Unclip();
    const std::uint32_t pixel = colour & 0x00ffffffu;
    xcb_change_gc(c, gc_, XCB_GC_FOREGROUND, &pixel);
    requests_ += 2;
    const xcb_rectangle_t rect{static_cast<std::int16_t>(area.Left), static_cast<std::int16_t>(area.Top),
                               static_cast<std::uint16_t>(area.Width), static_cast<std::uint16_t>(area.Height)};
    xcb_poly_fill_rectangle(c, window_, gc_, 1, &rect);
}

void ShmGaugeWindow::Unclip()
{
    if (!clipped_) return;
    const std::uint32_t none = XCB_NONE;
    xcb_change_gc(connection_->Xcb, gc_, XCB_GC_CLIP_MASK, &none);
    ++requests_;
    clipped_ = false;
}

void ShmGaugeWindow::PutPieces()
{
    xcb_connection_t* c = connection_->Xcb;
    static_assert(sizeof(ClipRect) == sizeof(xcb_rectangle_t));
    for (const Piece& p : pieces_) {
        if (!window_) break;
        if (p.ClipCount > 0) {
            // Row by row from the top, left to right in a row, one row high each: banded, which
            // spares the server sorting them.
            xcb_set_clip_rectangles(c, XCB_CLIP_ORDERING_YX_BANDED, gc_, 0, 0,
                                    static_cast<std::uint32_t>(p.ClipCount),
                                    reinterpret_cast<const xcb_rectangle_t*>(clips_.data() + p.ClipFirst));
            ++requests_;
            clipped_ = true;
        } else {
            Unclip();
        }
        const auto w = static_cast<std::uint16_t>(p.Area.Width);
        const auto h = static_cast<std::uint16_t>(p.Area.Height);
        xcb_shm_put_image(c, window_, gc_, w, h, 0, 0, w, h, static_cast<std::int16_t>(p.Area.Left),
                          static_cast<std::int16_t>(p.Area.Top), static_cast<std::uint8_t>(depth_),
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, static_cast<std::uint32_t>(p.Offset * 4));
        ++requests_;
        unsettled_ = true;
        unmarked_ = true;
    }
    pieces_.clear();
    clips_.clear();
}

void ShmGaugeWindow::Present()
{
    PutPieces();
    if (marker_ && unmarked_) {
        partMark_[part_] = lastFrameMark_ = Mark();
        unmarked_ = false;
    }
    frameStart_ = true;
    xcb_flush(connection_->Xcb);
}

void ShmGaugeWindow::NextPart()
{
    xcb_connection_t* c = connection_->Xcb;
    PutPieces();
    if (marker_)
        partMark_[part_] = Mark();
    else
        partRead_[part_] = xcb_get_input_focus(c).sequence;
    ++requests_;
    xcb_flush(c);
    part_ = (part_ + 1) % Parts;
    used_ = 0;
    if (const std::uint32_t mark = partMark_[part_]) {
        partMark_[part_] = 0;
        // Usually written long ago: the part was handed over a frame or more before. A server
        // that is behind writes it as soon as it gets there; waiting for an answer instead would
        // cost xcb its allocations.
        for (int wait = 0; wait < 200 && !Reached(mark) && !xcb_connection_has_error(c); ++wait)
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        if (!Reached(mark)) {
            // Once the server answers, it has done everything asked before, the mark too.
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
            // A server that does not draw into shared memory as asked is waited for in turn.
            if (!Reached(mark)) DropMarker();
        }
    }
    if (const unsigned int request = partRead_[part_]) {
        xcb_get_input_focus_cookie_t cookie{request};
        std::free(xcb_get_input_focus_reply(c, cookie, nullptr));
        partRead_[part_] = 0;
    }
}

void ShmGaugeWindow::MakeMarker()
{
    if (!connection_->SharedPixmaps) return;
    xcb_connection_t* c = connection_->Xcb;
    marker_ = xcb_generate_id(c);
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_shm_create_pixmap_checked(c, marker_, window_, 1, 1, static_cast<std::uint8_t>(depth_), segment_,
                                         static_cast<std::uint32_t>(roomPixels_ * 4)));
    if (error) {
        std::free(error);
        marker_ = 0;
        return;
    }
    markerGc_ = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, markerGc_, marker_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

void ShmGaugeWindow::DropMarker()
{
    if (!marker_) return;
    xcb_free_gc(connection_->Xcb, markerGc_);
    xcb_free_pixmap(connection_->Xcb, marker_);
    marker_ = 0;
    markerGc_ = 0;
    for (std::uint32_t& mark : partMark_)
        mark = 0;
    lastFrameMark_ = 0;
}

std::uint32_t ShmGaugeWindow::Mark()
{
    xcb_connection_t* c = connection_->Xcb;
    lastMark_ = (lastMark_ + 1) & MarkMask;
    if (lastMark_ == 0) lastMark_ = 1;  // 0 is the pixel before the first mark
    xcb_change_gc(c, markerGc_, XCB_GC_FOREGROUND, &lastMark_);
    const xcb_rectangle_t dot{0, 0, 1, 1};
    xcb_poly_fill_rectangle(c, marker_, markerGc_, 1, &dot);
    requests_ += 2;
    return lastMark_;
}

bool ShmGaugeWindow::Reached(std::uint32_t mark) const
{
    // Written by the server's process; read once, as it stands.
    const std::uint32_t written = std::atomic_ref<std::uint32_t>(room_[roomPixels_]).load(std::memory_order_acquire);
    // Within half the count behind the last mark asked for: the counts wrap round.
    return ((written - mark) & MarkMask) < (MarkMask + 1) / 2;
}

void ShmGaugeWindow::WaitUntilIdle()
{
    if (!unsettled_) return;
    // The server answers in order: once it answers this, it has read every piece before it.
    xcb_connection_t* c = connection_->Xcb;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    ++requests_;
    unsettled_ = false;
}

int ShmGaugeWindow::EventSocket() const
{
    return xcb_get_file_descriptor(connection_->Xcb);
}

bool ShmGaugeWindow::HandleEvents()
{
    xcb_connection_t* c = connection_->Xcb;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        const int type = event->response_type & 0x7f;
        if (type == XCB_EXPOSE && expose->window == window_) exposed_ = true;
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        if (type == XCB_VISIBILITY_NOTIFY && visibility->window == window_)
            covered_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
        // Errors come only from a window the toolkit destroyed under ours, which is made again
        // at the next Place; nothing else asked of the server can fail.
        std::free(event);
    }
    return !xcb_connection_has_error(c);
}

bool ShmGaugeWindow::TakeExposure()
{
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}

void ShmGaugeWindow::DestroyWindow()
{
    if (!window_) return;
    xcb_free_gc(connection_->Xcb, gc_);
    xcb_destroy_window(connection_->Xcb, window_);
    window_ = 0;
    gc_ = 0;
    clipped_ = false;
    parent_ = 0;
}
