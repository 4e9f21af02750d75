#pragma once
// An X window of this program's own inside the main window, shown from pieces: the gauge area,
// and the title panel's usage figure over its label. The X server keeps its pixels; a frame
// hands the server only the pieces that changed, drawn into memory the server shares with this
// program, with no copy on this side and no round trip.
//
// The shared memory is a small room for a frame's pieces, not a copy of the window: the server
// holds the window's pixels anyway, and a second copy of 64 gauges would cost 10 MB. The room is
// a ring of parts the server reads in turn (PieceRing); how far it has read, it tells by writing
// the ring's marks into a pixel past the room (MarksPixmap), watched without reading the
// connection, or, after a frame of one piece, by the completion event of the put that carries
// the mark (CompletionMarks), which costs no request.
//
// A piece that lists its spans is put under a clip of just those spans, and the clipped pieces
// of a frame that follow one another without overlapping share one clip list: a moving needle's
// thin band, however many rows it has, costs its put and a share of one clip, and the server
// copies nothing else of the piece. Whole pieces and fills go through a context never clipped,
// so no clip is ever taken off again.
//
// It speaks to the server on a connection of its own (ShmConnection); the front-end watches
// EventSocket() and calls HandleEvents() when it is readable, which is also when the marks'
// events are read: between frames, since reading an event costs xcb allocations.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compositor/GaugeCell.h"
#include "compositor/PieceRing.h"

class ChildWindow;
class CompletionMarks;
class MarksPixmap;
class ShmConnection;
class ShmSegment;

class ShmPieceWindow final : public PieceRoom, private MarkingServer {
public:
    // A connection to display (empty: $DISPLAY) and the server's shared-memory extension, or
    // null with the reason in why when either is missing or the server's pixels are not 32-bit
    // little-endian words (the toolkit's own painting is the way then). largestPiece is the most
    // pixels one piece may have (a whole cell at the desktop's scale); each part holds one.
    static std::unique_ptr<ShmPieceWindow> Connect(
        const std::string& display, std::string& why, std::size_t largestPiece = 0);
    ~ShmPieceWindow() override;
    ShmPieceWindow(const ShmPieceWindow&) = delete;
    ShmPieceWindow& operator=(const ShmPieceWindow&) = delete;

    // The window at (left, top) inside parent, width x height. A new parent (the toolkit made
    // its window again) gets a new window. Returns false, with the reason in why, when the server
    // refuses (the caller falls back to its own painting).
    bool Place(std::uint32_t parent, int left, int top, int width, int height, std::string& why);
    // The window hidden or shown with its parent's contents.
    void SetShown(bool shown);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // PieceRoom: a piece is handed to the server at the next Present (or sooner, when the room
    // is full); a fill goes at once, after the pieces before it.
    using PieceRoom::PieceFor;
    Picture& PieceFor(const PixelRect& area, std::span<const RowSpan> shown) override;
    void Fill(const PixelRect& area, std::uint32_t colour) override;
    // Hands the server the pieces drawn since the last call; returns at once.
    void Present();
    // Returns once the server has read everything handed to it.
    void WaitUntilIdle();

    // The socket to watch for the server's events, and what to do when it is readable. False
    // once the connection is gone (stop watching; nothing is drawn after that).
    int EventSocket() const;
    bool HandleEvents();
    // Whether the server lost some of the window's pixels (it was covered, or made anew) since
    // last asked: the gauges must be drawn afresh.
    bool TakeExposure();
    // Whether the server last said the window is wholly covered.
    bool IsCovered() const;
    // How many requests this window has sent the server so far, for the benchmarks.
    std::uint64_t Requests() const { return requests_; }

    // Clipped pieces that share one clip list at most: the server looks through the whole list
    // for each piece put under it.
    static constexpr std::size_t PiecesPerClip = 2;

private:
    struct Piece {
        PixelRect Area;
        std::size_t Offset;     // pixels into the room
        std::size_t ClipFirst;  // its spans in clips_, none: the whole piece
        std::size_t ClipCount;
        std::uint32_t Mark;  // the ring's mark its put carries, 0: none
    };
    ShmPieceWindow(std::unique_ptr<ShmConnection> connection, std::size_t partPixels);
    void PutPieces();
    // How many of the clipped pieces from first on can share one clip list.
    std::size_t SharingAClip(std::size_t first) const;
    // Takes every event the connection has read or can read now.
    void ReadEvents();

    // MarkingServer, for the ring.
    void AskForMark(std::uint32_t mark) override;
    void AskForMarkToAwait(std::uint32_t mark) override;
    void Send() override;
    std::uint32_t LastMark() override;
    bool Pause() override;
    std::uint64_t AskForAnswer() override;
    bool AwaitAnswer(std::uint64_t ticket) override;

    std::unique_ptr<ShmConnection> connection_;
    const std::size_t partPixels_;
    std::unique_ptr<ShmSegment> segment_;
    std::unique_ptr<ChildWindow> child_;
    std::unique_ptr<CompletionMarks> marks_;
    std::unique_ptr<MarksPixmap> marksPixel_;
    std::uint32_t pixelMark_ = 0;    // the last mark asked of the pixel, until it is written
    unsigned int pixelRequest_ = 0;  // the request asking for it
    bool lastInPixel_ = false;       // the last mark asked for goes into the pixel
    std::optional<PieceRing> ring_;  // made with the first window, whose depth the marks need
    int width_ = 0;
    int height_ = 0;

    std::vector<Piece> pieces_;
    // The spans of the pieces waiting to be put, as the server takes a clip list.
    struct ClipRect {
        std::int16_t X, Y;
        std::uint16_t Width, Height;
    };
    std::vector<ClipRect> clips_;
    Picture piece_;
    bool unsettled_ = false;
    std::size_t framePieces_ = 0;  // handed out since the last Present
    std::uint64_t requests_ = 0;
};
