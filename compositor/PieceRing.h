#pragma once
// A ring of memory a display server reads pieces from, in order, without answering: a room of
// eight parts taken in turn, where a part is drawn into again only once the server has read
// what was put from it. The server says how far it has read by marks, as asked, after reading
// everything handed to it before, where waiting for a reply would cost a round trip and
// allocations. A mark for a later frame may ride on the last piece before it, read between
// frames, at no request; a mark the frame itself waits for is told where it can be watched
// without reading anything, which may cost a request. A server that does not tell marks is
// asked for an answer instead.
//
// Marks are asked for sparingly, since each is news to read: only at the end of a frame that
// went on into another part, or that took a quarter part since the last mark. The next frame
// then starts again at the room's beginning, whose pages are mapped and warm; frames of a few
// gauges go on through the first quarter part and start over there. A frame larger than the
// whole ring asks for one to await where it needs to wait for its own first parts.
#include <cstddef>
#include <cstdint>

// What the ring asks of the server's connection.
class MarkingServer {
public:
    virtual ~MarkingServer() = default;
    // Sends every piece handed out so far and asks the server to tell mark once it has read
    // them, for a later frame to know: it may ride on the last of them.
    virtual void AskForMark(std::uint32_t mark) = 0;
    // The same for a mark this frame is about to wait for: told where the wait can watch it.
    virtual void AskForMarkToAwait(std::uint32_t mark) = 0;
    // Sends every piece handed out so far, for the server to start on.
    virtual void Send() = 0;
    // The last mark the server told, as far as known now; 0 before the first.
    virtual std::uint32_t LastMark() = 0;
    // Sends what was asked so far and lets a moment pass. False once the connection is gone.
    virtual bool Pause() = 0;
    // Sends every piece handed out so far and asks for an answer, which comes once the server
    // has read them; returns what to await it by.
    virtual std::uint64_t AskForAnswer() = 0;
    // Returns once that answer came. False once the connection is gone.
    virtual bool AwaitAnswer(std::uint64_t ticket) = 0;
};

class PieceRing {
public:
    static constexpr int Parts = 8;
    // Marks count round in 24 bits; 0 stands for none told yet.
    static constexpr std::uint32_t MarkMask = 0xffffff;
    // A server that is behind is watched this many pauses before it is asked for an answer.
    static constexpr int PausesBeforeAsking = 200;

    // partPixels: what each part holds (at least the largest piece). withMarks: whether the
    // server tells marks; without them, answers are awaited. lastMark: the mark to count
    // on from.
    PieceRing(MarkingServer& server, std::size_t partPixels, bool withMarks, std::uint32_t lastMark = 0);

    std::size_t PartPixels() const { return partPixels_; }
    std::size_t RoomPixels() const { return partPixels_ * Parts; }
    bool WithMarks() const { return withMarks_; }

    // Where a piece of pixels pixels goes, in pixels from the room's start, once the server has
    // read what was there before (when it is behind, this waits). Throws std::length_error for a
    // piece larger than a part or empty. When the connection is gone nothing waits.
    std::size_t Take(std::size_t pixels);
    // The frame's pieces are all handed out: called before they are sent, so that a mark the
    // frame asks for goes with the last of them.
    void EndFrame();

    // Whether the server has told mark, or a later one.
    bool Reached(std::uint32_t mark);

private:
    // Goes on in the next part, once the server has read what was put from it. The part left is
    // sent at once: the server reads it while the frame goes on, and the next frame more often
    // finds the whole frame read and starts over. A frame that comes round to its own first parts
    // asks for the mark it waits for as it leaves the part before.
    void NextPart();
    // toAwait: this frame waits for it.
    std::uint32_t AskForMark(bool toAwait);
    // Returns once the server has read the part's pieces (or the connection is gone).
    void AwaitPart(int part);

    MarkingServer& server_;
    const std::size_t partPixels_;
    bool withMarks_;
    std::uint32_t lastMark_;
    int part_ = 0;
    std::size_t used_ = 0;  // pixels of the current part
    // What says each part was read: the first mark asked for after its last piece (with marks),
    // or an answer's ticket (without). 0: nothing to wait for.
    std::uint64_t readBy_[Parts] = {};
    // Parts with pieces handed out since the last mark, one bit each.
    unsigned int unmarked_ = 0;
    bool frameStart_ = true;     // no piece taken since the last EndFrame
    bool leftPart_ = false;      // this frame went on into another part
    std::size_t sinceMark_ = 0;  // pixels taken since the last mark
};
