#pragma once
// The gauge area as an X window of its own inside the main window. The X server keeps its
// pixels; a frame hands the server only the pieces that changed, drawn into memory the server
// shares with this program, with no copy on this side and no round trip. The window selects no
// pointer or key events, so those fall through to the main window as if it were not there.
//
// The shared memory is a small room for a frame's pieces, not a copy of the window: the server
// holds the window's pixels anyway, and a second copy of 64 gauges would cost 10 MB. The room
// has eight parts, used in turn; a part is drawn into again only once the server has read it.
// The server says so without a reply: after a part's last piece it is asked to fill one pixel
// of the shared memory with that part's mark, and it does so in order, after reading the pieces
// before it. A frame starts at the room's beginning when the server has read the frame before
// (it is marked too), as it nearly always has; a frame of 64 moving needles fills at most six
// parts, so a frame that goes on where the last one ended finds parts the server has read.
// Replies would cost xcb an allocation each, in every frame of many gauges.
//
// A piece that lists its spans is put under a clip of just those spans: two requests, the clip
// and the put, hand over a moving needle's thin band, however many rows it has, and the server
// copies nothing else of the piece.
//
// It speaks to the server on a connection of its own, so that the toolkit's connection and event
// reader never see its replies and events; the front-end watches EventSocket() and calls
// HandleEvents() when it is readable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "compositor/GaugeCompositor.h"

class ShmGaugeWindow final : public PieceRoom {
public:
    // A connection to display (empty: $DISPLAY) and the server's shared-memory extension, or
    // null with the reason in why when either is missing or the server's pixels are not 32-bit
    // little-endian words (the toolkit's own painting is the way then). largestPiece is the most
    // pixels one piece may have (a whole cell at the desktop's scale); each part holds one.
    static std::unique_ptr<ShmGaugeWindow> Connect(const std::string& display, std::string& why,
                                                   std::size_t largestPiece = 0);
    ~ShmGaugeWindow() override;
    ShmGaugeWindow(const ShmGaugeWindow&) = delete;
    ShmGaugeWindow& operator=(const ShmGaugeWindow&) = delete;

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
    bool IsCovered() const { return covered_; }
    // How many requests this window has sent the server so far, for the benchmarks.
    std::uint64_t Requests() const { return requests_; }

private:
    struct Connection;
    struct Piece {
        PixelRect Area;
        std::size_t Offset;  // pixels into the room
        std::size_t ClipFirst;  // its spans in clips_, none: the whole piece
        std::size_t ClipCount;
    };
    ShmGaugeWindow(std::unique_ptr<Connection> connection, std::size_t partPixels);
    bool MakeRoom(std::string& why);
    void PutPieces();
    // The window's GC without its clip list, for a whole piece or a fill.
    void Unclip();
    // Goes on in the next part of the room, once the server has read what was put from it.
    void NextPart();
    // The pixel of the shared memory the server writes the marks into, as a pixmap of its own.
    void MakeMarker();
    void DropMarker();
    // Asks the server to write the next mark once it has done everything asked before; returns it.
    std::uint32_t Mark();
    // Whether the server has written mark (or a later one).
    bool Reached(std::uint32_t mark) const;
    void DestroyWindow();

    std::unique_ptr<Connection> connection_;
    std::uint32_t parent_ = 0;
    std::uint32_t window_ = 0;
    std::uint32_t gc_ = 0;
    std::uint32_t segment_ = 0;
    std::uint32_t* room_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 24;
    bool shown_ = true;
    bool exposed_ = false;
    bool covered_ = false;

    static constexpr int Parts = 8;
    const std::size_t partPixels_;
    const std::size_t roomPixels_;
    int part_ = 0;
    std::size_t used_ = 0;  // pixels of the current part
    std::uint32_t marker_ = 0;
    std::uint32_t markerGc_ = 0;
    std::uint32_t lastMark_ = 0;
    // The mark after the last put from each part: written, the part was read. 0: none.
    std::uint32_t partMark_[Parts] = {};
    // The mark after the last frame's pieces: written, everything handed over was read. 0: none.
    std::uint32_t lastFrameMark_ = 0;
    bool unmarked_ = false;   // pieces put since the last mark
    bool frameStart_ = true;  // no piece asked for since the last Present
    // Without the marker pixmap: the request after the last put from each part, whose answer
    // says the part was read. 0: none.
    unsigned int partRead_[Parts] = {};
    std::vector<Piece> pieces_;
    // The spans of the pieces waiting to be put, as the server takes a clip list.
    struct ClipRect {
        std::int16_t X, Y;
        std::uint16_t Width, Height;
    };
    std::vector<ClipRect> clips_;
    bool clipped_ = false;  // the window's GC holds a clip list
    Picture piece_;
    bool unsettled_ = false;
    std::uint64_t requests_ = 0;
};
