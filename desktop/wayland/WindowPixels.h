#pragma once
// The main window's pixels as the gadget composes them, kept apart from the buffers the
// compositor shows: the background in the look's colour, the gauges drawn by the board straight
// into their area, the title panel copied in below. A frame copies only what changed into a
// buffer the compositor released, at the window's opacity.
#include <cstdint>
#include <span>

#include "compositor/Picture.h"
#include "compositor/RowSpans.h"
#include "look/Look.h"

class WindowPixels {
public:
    // A window of that size (device pixels) in the background colour, gauges' area and all.
    void Resize(int width, int height, Colour background);
    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    const Picture& Pixels() const { return picture_; }
    // The rows above the title panel, for the board to draw the gauges into.
    std::uint32_t* Row(int y) { return picture_.Row(y); }
    int Stride() const { return static_cast<int>(picture_.Stride()); }
    // The panel's pixels in area (panel pixels) put where the panel stands; what would reach past
    // the window is left out. The window's rectangle that changed.
    PixelRect CopyPanel(const Picture& panel, const PixelRect& panelArea, const PixelRect& area);

private:
    Picture picture_;
};

// The opaque premultiplied pixels of area copied to the same place of target, each channel
// times alpha / 255 (rounded): what the window is at that opacity. Clipped to both pictures.
void CopyAtOpacity(const Picture& source, const PixelRect& area, Picture& target, std::uint8_t alpha);

// The spans as few rectangles, each a little more than the pixels of the spans it holds: the
// compositor pays for every rectangle damaged as well as for every pixel, so a slanted needle's
// rows go together a few at a time. A span joins one of the last few rectangles when that grows
// by little more than the span; otherwise it starts one of its own, and the oldest goes out.
class SpanCover {
public:
    // How much a rectangle may hold beyond its spans' pixels: a half more, plus a few pixels.
    static constexpr long long SpareNumerator = 3;
    static constexpr long long SpareDenominator = 2;
    static constexpr long long SparePixels = 64;

    template <typename AddRect>
    void Cover(std::span<const RowSpan> spans, AddRect&& add)
    {
        for (const RowSpan& span : spans) {
            const PixelRect rect = span.Rect();
            if (rect.IsEmpty()) continue;
            if (!Join(rect)) {
                if (count_ == Open) {
                    add(open_[0].Rect);
                    for (int i = 1; i < Open; ++i) open_[i - 1] = open_[i];
                    --count_;
                }
                open_[count_++] = Run{rect, rect.Area()};
            }
        }
        for (int i = 0; i < count_; ++i) add(open_[i].Rect);
        count_ = 0;
    }

private:
    static constexpr int Open = 4;
    struct Run {
        PixelRect Rect;
        long long Pixels = 0;
    };
    bool Join(const PixelRect& rect)
    {
        for (int i = count_ - 1; i >= 0; --i) {
            const PixelRect joined = open_[i].Rect.United(rect);
            const long long pixels = open_[i].Pixels + rect.Area();
            if (joined.Area() * SpareDenominator <= pixels * SpareNumerator + SparePixels * SpareDenominator) {
                open_[i] = Run{joined, pixels};
                return true;
            }
        }
        return false;
    }

    Run open_[Open];
    int count_ = 0;
};
