#pragma once
// How far the X server has read the shared memory, told without a request of its own: a put
// that carries a mark asks for the server's completion event, which the server sends once it has
// done that put, and so everything asked before it. The marks are this program's count (the
// ring's); each waits beside the number of the request carrying it until the server's news says
// it got there: that put's completion, an error for it or a later request (a put that failed is
// done with the memory too), or an answer to a later request.
//
// Nothing here reads the connection: the window hands over what it read.
#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdint>

class ShmConnection;
class ShmSegment;

class CompletionMarks {
public:
    // Marks of segment's reading. A mark that no put carries (none is waiting to go) goes with a
    // put of its own: the pixel at pixelOffset into a pixmap of one pixel, made beside drawable at
    // depth.
    CompletionMarks(
        ShmConnection& connection, ShmSegment& segment, std::size_t pixelOffset, xcb_drawable_t drawable, int depth);
    ~CompletionMarks();
    CompletionMarks(const CompletionMarks&) = delete;
    CompletionMarks& operator=(const CompletionMarks&) = delete;

    // mark went with the put numbered request, sent asking for its completion.
    void Carried(std::uint32_t mark, unsigned int request);
    // Asks for mark with a put of its own: one request.
    void AskAlone(std::uint32_t mark);
    // Takes the server's news in event: a completion or an error. Returns whether it was one.
    bool Note(const xcb_generic_event_t& event);
    // The server answered the request numbered request: it has done everything before it.
    void AnsweredAt(unsigned int request);

    // The last mark the server got to; 0 before the first.
    std::uint32_t Last() const { return last_; }
    // How many marks are on their way.
    std::size_t Waiting() const { return count_; }

    // Marks on their way that are told apart. Past them, the newest takes the place of the one
    // before it, which is then told only when the newer one is: later, never too soon.
    static constexpr std::size_t Kept = 16;

private:
    // Every mark whose request is done by request (inclusive or not) is reached.
    void DoneThrough(unsigned int request, bool inclusive);

    struct Carrier {
        std::uint32_t Mark;
        unsigned int Request;
    };
    ShmConnection& connection_;
    ShmSegment& segment_;
    const std::size_t pixelOffset_;
    const int depth_;
    const std::uint8_t completionType_;
    xcb_pixmap_t pixmap_ = 0;
    xcb_gcontext_t gc_ = 0;
    std::array<Carrier, Kept> waiting_{};  // in the order asked, from first_
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint32_t last_ = 0;
};
