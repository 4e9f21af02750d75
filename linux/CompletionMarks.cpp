/*
 * Matches request numbers from the server against a ring of waiting marks, the oldest at first_.
 * Carried and AskAlone add marks at the end; Note and AnsweredAt pass on how far the server has
 * got, and DoneThrough takes the finished marks off the front, leaving the latest in last_. Marks
 * must be added in the order their requests were sent, because DoneThrough stops at the first
 * unfinished one.
 */
#include "linux/CompletionMarks.h"

#include <xcb/shm.h>

#include "linux/ShmConnection.h"
#include "linux/ShmSegment.h"

namespace {

// Whether request a is request b or one after it; the numbers xcb gives count round 32 bits.
bool AtOrAfter(unsigned int a, unsigned int b) { return static_cast<std::int32_t>(a - b) >= 0; }

}  // namespace

CompletionMarks::CompletionMarks(
    ShmConnection& connection, ShmSegment& segment, std::size_t pixelOffset, xcb_drawable_t drawable, int depth)
    : connection_(connection),
      segment_(segment),
      pixelOffset_(pixelOffset),
      depth_(depth),
      completionType_(connection.CompletionEvent())
{
    xcb_connection_t* c = connection.Xcb();
    pixmap_ = xcb_generate_id(c);
    xcb_create_pixmap(c, static_cast<std::uint8_t>(depth), pixmap_, drawable, 1, 1);
    gc_ = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, gc_, pixmap_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

CompletionMarks::~CompletionMarks()
{
    xcb_free_gc(connection_.Xcb(), gc_);
    xcb_free_pixmap(connection_.Xcb(), pixmap_);
}

void CompletionMarks::Carried(std::uint32_t mark, unsigned int request)
{
    // With the ring full and first_ at 3, the newest slot is (3 + 16 - 1) % 16 = 2; it is
    // overwritten and count_ stays 16.
    if (count_ == Kept) {
        waiting_[(first_ + count_ - 1) % Kept] = Carrier{mark, request};
        return;
    }
    waiting_[(first_ + count_) % Kept] = Carrier{mark, request};
    ++count_;
}

void CompletionMarks::AskAlone(std::uint32_t mark)
{
    const xcb_void_cookie_t put =
        xcb_shm_put_image(connection_.Xcb(), pixmap_, gc_, 1, 1, 0, 0, 1, 1, 0, 0, static_cast<std::uint8_t>(depth_),
            XCB_IMAGE_FORMAT_Z_PIXMAP, 1, segment_.Id(), static_cast<std::uint32_t>(pixelOffset_ * 4));
    Carried(mark, put.sequence);
}

bool CompletionMarks::Note(const xcb_generic_event_t& event)
{
    const int type = event.response_type & 0x7f;
    // Type 0 is an X error.
    if (type != completionType_ && type != 0) return false;
    // An error's number sits where an event's does.
    DoneThrough(event.full_sequence, true);
    return true;
}

void CompletionMarks::AnsweredAt(unsigned int request) { DoneThrough(request, false); }

void CompletionMarks::DoneThrough(unsigned int request, bool inclusive)
{
    while (count_ > 0) {
        const Carrier& oldest = waiting_[first_];
        // An answer to request 8 proves only 7 and earlier done: a mark on 7 passes, one on 8
        // waits.
        const bool done = inclusive ? AtOrAfter(request, oldest.Request) : AtOrAfter(request, oldest.Request + 1);
        if (!done) return;
        last_ = oldest.Mark;
        first_ = (first_ + 1) % Kept;
        --count_;
    }
}
