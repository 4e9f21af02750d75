#include "linux/ShmPieceWindow.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "linux/ChildWindow.h"
#include "linux/CompletionMarks.h"
#include "linux/MarksPixmap.h"
#include "linux/ShmConnection.h"
#include "linux/ShmSegment.h"

namespace {

// Parts of half a megabyte each at the designed scale: the largest piece is a whole cell
// (230 x 170), and a frame of 64 moving needles with their usage numbers is up to 750 000
// pixels, under six parts. At a larger scale a part holds at least a whole cell.
constexpr std::size_t DesignedPartPixels = 128 * 1024;
// Past the room: the marks pixel, and the one a mark put on its own is taken from.
constexpr std::size_t PixelsPastRoom = 16;

}  // namespace

std::unique_ptr<ShmPieceWindow> ShmPieceWindow::Connect(
    const std::string& display, std::string& why, std::size_t largestPiece)
{
    std::unique_ptr<ShmConnection> connection = ShmConnection::Open(display, why);
    if (!connection) return nullptr;
    return std::unique_ptr<ShmPieceWindow>(
        new ShmPieceWindow(std::move(connection), std::max(DesignedPartPixels, largestPiece)));
}

ShmPieceWindow::ShmPieceWindow(std::unique_ptr<ShmConnection> connection, std::size_t partPixels)
    : connection_(std::move(connection)), partPixels_(partPixels), child_(std::make_unique<ChildWindow>(*connection_))
{
    // A frame of 64 moving needles is a few hundred pieces; room for them all, made once.
    pieces_.reserve(1024);
    // And their spans: a moving gauge's are a hundred at most at the designed scale, a few
    // hundred at a large one. More than the room holds are put in more than one go.
    clips_.reserve(8 * 1024);
}

ShmPieceWindow::~ShmPieceWindow()
{
    WaitUntilIdle();
    marksPixel_.reset();
    marks_.reset();
    child_->Destroy();
    segment_.reset();
    xcb_flush(connection_->Xcb());
}

bool ShmPieceWindow::Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why)
{
    if (connection_->IsLost()) {
        why = "the connection to the X server is gone";
        return false;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::size_t roomPixels = PieceRing::Parts * partPixels_;
    if (!segment_) {
        segment_ = ShmSegment::Attach(*connection_, roomPixels + PixelsPastRoom, why);
        if (!segment_) return false;
    }
    if (!child_->Place(parent, left, top, width, height, why)) return false;
    if (child_->IsNew() && !ring_) {
        marks_ =
            std::make_unique<CompletionMarks>(*connection_, *segment_, roomPixels + 1, child_->Id(), child_->Depth());
        marksPixel_ = std::make_unique<MarksPixmap>(*connection_, *segment_, roomPixels, child_->Id(), child_->Depth());
        ring_.emplace(static_cast<MarkingServer&>(*this), partPixels_, true);
    }
    width_ = width;
    height_ = height;
    xcb_flush(connection_->Xcb());
    return true;
}

void ShmPieceWindow::SetShown(bool shown)
{
    child_->SetShown(shown);
    xcb_flush(connection_->Xcb());
}

Picture& ShmPieceWindow::PieceFor(const PixelRect& area, std::span<const RowSpan> shown)
{
    const std::size_t size = static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height);
    if (!ring_ || area.IsEmpty() || size > partPixels_ || shown.size() > clips_.capacity())
        throw std::length_error("no room for a piece of " + std::to_string(area.Width) + " x " +
                                std::to_string(area.Height) + " pixels in " + std::to_string(shown.size()) + " spans");
    if (clips_.size() + shown.size() > clips_.capacity()) PutPieces();
    const std::size_t offset = ring_->Take(size);
    ++framePieces_;
    pieces_.push_back(Piece{area, offset, clips_.size(), shown.size(), 0});
    for (const RowSpan& span : shown)
        clips_.push_back(ClipRect{static_cast<std::int16_t>(span.Left), static_cast<std::int16_t>(span.Y),
            static_cast<std::uint16_t>(span.Width()), static_cast<std::uint16_t>(span.Height)});
    piece_ = Picture::View(segment_->Pixels() + offset, area.Width, area.Height, area.Width);
    return piece_;
}

void ShmPieceWindow::Fill(const PixelRect& area, std::uint32_t colour)
{
    if (!child_->Id()) return;
    // After the pieces drawn before it, as they would have been drawn on a picture.
    PutPieces();
    xcb_connection_t* c = connection_->Xcb();
    const std::uint32_t pixel = colour & 0x00ffffffu;
    xcb_change_gc(c, child_->WholeGc(), XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t rect{static_cast<std::int16_t>(area.Left), static_cast<std::int16_t>(area.Top),
        static_cast<std::uint16_t>(area.Width), static_cast<std::uint16_t>(area.Height)};
    xcb_poly_fill_rectangle(c, child_->Id(), child_->WholeGc(), 1, &rect);
    requests_ += 2;
}

std::size_t ShmPieceWindow::SharingAClip(std::size_t first) const
{
    // A piece's pixels outside its own spans hold nothing meant for the screen: under a shared
    // clip they must not fall on another piece's spans, so the pieces sharing it do not overlap.
    std::size_t end = first + 1;
    while (end < pieces_.size() && end - first < PiecesPerClip && pieces_[end].ClipCount > 0) {
        const PixelRect& area = pieces_[end].Area;
        const bool overlaps = std::any_of(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
            pieces_.begin() + static_cast<std::ptrdiff_t>(end),
            [&](const Piece& p) { return p.Area.Intersects(area); });
        if (overlaps) break;
        ++end;
    }
    return end - first;
}

void ShmPieceWindow::PutPieces()
{
    const xcb_window_t window = child_->Id();
    if (!window) {
        // Nothing is put, but a mark asked for still comes, after everything sent before.
        for (const Piece& p : pieces_)
            if (p.Mark != 0) {
                marks_->AskAlone(p.Mark);
                ++requests_;
            }
        pieces_.clear();
        clips_.clear();
        return;
    }
    xcb_connection_t* c = connection_->Xcb();
    static_assert(sizeof(ClipRect) == sizeof(xcb_rectangle_t));
    const auto put = [&](const Piece& p, xcb_gcontext_t gc) {
        const auto w = static_cast<std::uint16_t>(p.Area.Width);
        const auto h = static_cast<std::uint16_t>(p.Area.Height);
        // A mark costs no request: the put asks for its completion event.
        const xcb_void_cookie_t sent = xcb_shm_put_image(c, window, gc, w, h, 0, 0, w, h,
            static_cast<std::int16_t>(p.Area.Left), static_cast<std::int16_t>(p.Area.Top),
            static_cast<std::uint8_t>(child_->Depth()), XCB_IMAGE_FORMAT_Z_PIXMAP, p.Mark != 0 ? 1 : 0, segment_->Id(),
            static_cast<std::uint32_t>(p.Offset * 4));
        if (p.Mark != 0) marks_->Carried(p.Mark, sent.sequence);
        ++requests_;
    };
    for (std::size_t i = 0; i < pieces_.size();) {
        if (pieces_[i].ClipCount == 0) {
            put(pieces_[i], child_->WholeGc());
            ++i;
            continue;
        }
        // One piece's spans are banded: row by row from the top, left to right in a row, each
        // band's rows alike, which spares the server sorting them. Several pieces' are not.
        const std::size_t count = SharingAClip(i);
        const Piece& last = pieces_[i + count - 1];
        const std::size_t rects = last.ClipFirst + last.ClipCount - pieces_[i].ClipFirst;
        xcb_set_clip_rectangles(c, count == 1 ? XCB_CLIP_ORDERING_YX_BANDED : XCB_CLIP_ORDERING_UNSORTED,
            child_->ClippedGc(), 0, 0, static_cast<std::uint32_t>(rects),
            reinterpret_cast<const xcb_rectangle_t*>(clips_.data() + pieces_[i].ClipFirst));
        ++requests_;
        for (std::size_t k = i; k < i + count; ++k) put(pieces_[k], child_->ClippedGc());
        i += count;
    }
    if (!pieces_.empty()) unsettled_ = true;
    pieces_.clear();
    clips_.clear();
}

void ShmPieceWindow::Present()
{
    // The ring first: a mark it asks for goes with the frame's last piece.
    if (ring_) ring_->EndFrame();
    PutPieces();
    xcb_flush(connection_->Xcb());
    framePieces_ = 0;
}

void ShmPieceWindow::AskForMark(std::uint32_t mark)
{
    // A frame of one piece is a lone gauge's clip and put: a mark of its own would make it three
    // requests, so it rides on the put. Beside several pieces the pixel's request costs less
    // than the event, which wakes the front-end's loop and costs xcb two allocations to read.
    if (framePieces_ > 1 && marksPixel_->IsMade()) return AskForMarkToAwait(mark);
    lastInPixel_ = false;
    if (pieces_.empty()) {
        marks_->AskAlone(mark);
        ++requests_;
        return;
    }
    pieces_.back().Mark = mark;
    PutPieces();
}

void ShmPieceWindow::AskForMarkToAwait(std::uint32_t mark)
{
    // Its event would be read by the frame's own sending (xcb reads what has come whenever it
    // writes), with an allocation or two; the pixel is read for nothing.
    if (!marksPixel_->IsMade()) return AskForMark(mark);
    PutPieces();
    pixelRequest_ = marksPixel_->Ask(mark);
    ++requests_;
    // Among the others, to be told in order by whichever news comes first.
    marks_->Carried(mark, pixelRequest_);
    pixelMark_ = mark;
    lastInPixel_ = true;
}

void ShmPieceWindow::Send()
{
    PutPieces();
    xcb_flush(connection_->Xcb());
}

std::uint32_t ShmPieceWindow::LastMark()
{
    // The pixel is watched only for the last mark asked of it, so that a mark written long ago
    // is never taken for a new one once the count has come round.
    if (pixelMark_ != 0 && marksPixel_->Read() == pixelMark_) {
        marks_->AnsweredAt(pixelRequest_ + 1);
        pixelMark_ = 0;
    }
    // The events as HandleEvents last left them: a frame does not read the connection for them.
    return marks_ ? marks_->Last() : 0;
}

bool ShmPieceWindow::Pause()
{
    xcb_flush(connection_->Xcb());
    if (connection_->IsLost()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(250));
    // The pixel tells every mark up to the last one asked of it. A mark after that is an earlier
    // frame's (the server is well behind): its event is read here. Other news read with it is
    // noted and acted on at the next HandleEvents, which the frame's own mark (it went on into
    // another part, so it asks for one) wakes.
    if (!lastInPixel_ && marks_ && marks_->Waiting() > 0) ReadEvents();
    return true;
}

std::uint64_t ShmPieceWindow::AskForAnswer()
{
    PutPieces();
    const unsigned int request = xcb_get_input_focus(connection_->Xcb()).sequence;
    ++requests_;
    xcb_flush(connection_->Xcb());
    // Never 0, which stands for nothing to await; the request's number is in the low half.
    return (std::uint64_t{1} << 32) | request;
}

bool ShmPieceWindow::AwaitAnswer(std::uint64_t ticket)
{
    if (connection_->IsLost()) return false;
    const xcb_get_input_focus_cookie_t cookie{static_cast<unsigned int>(ticket)};
    std::free(xcb_get_input_focus_reply(connection_->Xcb(), cookie, nullptr));
    if (connection_->IsLost()) return false;
    // The server answers in order: it has done every put before, and so got to their marks,
    // whose events wait unread.
    if (marks_) marks_->AnsweredAt(cookie.sequence);
    return true;
}

void ShmPieceWindow::WaitUntilIdle()
{
    if (!unsettled_) return;
    // Once the server answers this, it has read every piece before it.
    const unsigned int request = xcb_get_input_focus(connection_->Xcb()).sequence;
    ++requests_;
    AwaitAnswer((std::uint64_t{1} << 32) | request);
    unsettled_ = false;
}

int ShmPieceWindow::EventSocket() const { return xcb_get_file_descriptor(connection_->Xcb()); }

bool ShmPieceWindow::HandleEvents()
{
    ReadEvents();
    return !connection_->IsLost();
}

void ShmPieceWindow::ReadEvents()
{
    xcb_connection_t* c = connection_->Xcb();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        // Errors come only from a window the toolkit destroyed under ours, which is made again
        // at the next Place; nothing else asked of the server can fail. A put that failed is
        // done with the shared memory all the same.
        if (!marks_ || !marks_->Note(*event)) child_->Note(*event);
        std::free(event);
    }
}

bool ShmPieceWindow::TakeExposure() { return child_->TakeExposure(); }

bool ShmPieceWindow::IsCovered() const { return child_->IsCovered(); }
