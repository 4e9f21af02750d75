#pragma once
// One pixel of the shared memory as a pixmap of the server's: asked to fill it with a mark, the
// server does so in order, after everything asked before it, so the pixel says how far the
// server has read without a reply.
#include <cstddef>
#include <cstdint>

class ShmConnection;
class ShmSegment;

class MarksPixmap {
public:
    // The pixel at pixelOffset of segment, made for drawable's screen and depth. IsMade() is false
    // when the server cannot make it (it has no shared pixmaps, or refuses).
    MarksPixmap(
        ShmConnection& connection, ShmSegment& segment, std::size_t pixelOffset, std::uint32_t drawable, int depth);
    ~MarksPixmap();
    MarksPixmap(const MarksPixmap&) = delete;
    MarksPixmap& operator=(const MarksPixmap&) = delete;

    bool IsMade() const { return pixmap_ != 0; }
    // Asks the server for mark: one request, whose number is returned.
    unsigned int Ask(std::uint32_t mark);
    // The pixel as the server last wrote it, 24 bits.
    std::uint32_t Read() const;

private:
    ShmConnection& connection_;
    std::uint32_t* pixel_;
    int depth_;
    std::uint32_t pixmap_ = 0;
    std::uint32_t gc_ = 0;
};
